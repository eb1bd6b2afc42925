#include "core/base/font_settings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Beyond these a font is unusable; such stored values are ignored.
constexpr int kLargestPixelHeight = 1000;
constexpr int kLargestPointSize = 1000;

int validPixelsPerInch(int pixelsPerInch)
{
    return pixelsPerInch > 0 ? pixelsPerInch : kDefaultPixelsPerInch;
}

const QStringList& pitchIdentifiers()
{
    static const QStringList ids{QStringLiteral("fpDefault"), QStringLiteral("fpVariable"),
                                 QStringLiteral("fpFixed")};
    return ids;
}

const QStringList& styleIdentifiers()
{
    static const QStringList ids{QStringLiteral("fsBold"), QStringLiteral("fsItalic"),
                                 QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")};
    return ids;
}

} // namespace

int MulDivRounded(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const long long product = static_cast<long long>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) * 2 + std::llabs(c)) / (2 * std::llabs(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int FontSettings::sizeInPoints(int pixelsPerInch) const
{
    return -MulDivRounded(height, 72, validPixelsPerInch(pixelsPerInch));
}

int FontSettings::pixelHeight() const
{
    // The lowest integer has no positive counterpart.
    if (height == std::numeric_limits<int>::min())
        return std::numeric_limits<int>::max();
    return height < 0 ? -height : height;
}

void FontSettings::setSizeInPoints(int points, int pixelsPerInch)
{
    height = -MulDivRounded(points, validPixelsPerInch(pixelsPerInch), 72);
}

FontSettings MakeFont(const QString& name, int height)
{
    FontSettings font;
    font.name = name;
    font.height = height;
    return font;
}

StoredProperty FontProperty(const QString& name, FontSettings& font, int pixelsPerInch,
                            std::optional<FontSizeRange> range)
{
    const int ppi = validPixelsPerInch(pixelsPerInch);
    auto inRange = [range](int points) {
        return range ? std::clamp(points, range->smallestPoints, range->largestPoints) : points;
    };
    // Compared without negating: a damaged value may be the lowest integer.
    auto setHeight = [&font, ppi, range, inRange](int height) {
        if (height == 0 || height < -kLargestPixelHeight || height > kLargestPixelHeight)
            return;
        font.height = height;
        if (!range)
            return;
        const int points = MulDivRounded(font.pixelHeight(), 72, ppi);
        if (points != inRange(points))
            font.setSizeInPoints(inRange(points), ppi);
    };
    // Applied even when it rounds to the current size: the stored Size decides
    // the height (-14 px is 11 points at 96 ppi, and 11 points are -15 px).
    auto setSize = [&font, ppi, range, inRange](int points) {
        if (points > 0 && (range || points <= kLargestPointSize))
            font.setSizeInPoints(inRange(points), ppi);
    };
    return ObjectProperty(
        name,
        {
            IntegerProperty(QStringLiteral("Charset"), font.charset),
            IntegerProperty(QStringLiteral("Color"), font.color),
            IntegerProperty(
                QStringLiteral("Height"), [&font] { return font.height; }, setHeight),
            TextProperty(QStringLiteral("Name"), font.name),
            EnumerationProperty(QStringLiteral("Pitch"), font.pitch, pitchIdentifiers()),
            IntegerProperty(
                QStringLiteral("Size"), [&font, ppi] { return font.sizeInPoints(ppi); }, setSize),
            SetProperty(QStringLiteral("Style"), font.style, styleIdentifiers()),
        });
}
