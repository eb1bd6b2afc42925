#include "core/settings/font_property.h"

#include <algorithm>

namespace {

// Beyond these a font is unusable; such stored values are ignored.
constexpr int kLargestPixelHeight = 1000;
constexpr int kLargestPointSize = 1000;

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

StoredProperty FontProperty(const QString& name, FontSettings& font, int pixelsPerInch,
                            std::optional<FontSizeRange> range)
{
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : kDefaultPixelsPerInch;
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
