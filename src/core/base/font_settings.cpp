/*
 * Converts font heights between pixels and points through one rounding integer division; positive
 * point sizes are stored as negative heights.
 */
#include "core/base/font_settings.h"

#include <cstdlib>
#include <limits>

namespace {

int validPixelsPerInch(int pixelsPerInch)
{
    // A zero or negative resolution falls back to the default, which also keeps zero out of the
    // divisor.
    return pixelsPerInch > 0 ? pixelsPerInch : kDefaultPixelsPerInch;
}

} // namespace

int MulDivRounded(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const long long product = static_cast<long long>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // Doubling both sides lets half the divisor be added without a fraction: 11 * 72 / 96 is 8.25,
    // computed as (1584 + 96) / 192 = 8.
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
