/*
 * Converts between the stored font description and Qt's font and colour types, with heights in
 * pixels and negative when written back.
 */
#include "gui/settings/font_settings_qt.h"

#include <cmath>

QFont ToQFont(const FontSettings& font)
{
    QFont qfont(font.name);
    // QFont refuses a pixel size of zero or less, so such a height falls back to 11.
    qfont.setPixelSize(font.pixelHeight() > 0 ? font.pixelHeight() : 11);
    qfont.setBold(font.style & FontBold);
    qfont.setItalic(font.style & FontItalic);
    qfont.setUnderline(font.style & FontUnderline);
    qfont.setStrikeOut(font.style & FontStrikeOut);
    if (font.pitch == FontPitch::Fixed)
        qfont.setFixedPitch(true);
    return qfont;
}

FontSettings FromQFont(const QFont& qfont, const FontSettings& base, int pixelsPerInch)
{
    FontSettings font = base;
    font.name = qfont.family();
    if (qfont.pixelSize() > 0) {
        font.height = -qfont.pixelSize();
    } else {
        const int ppi = pixelsPerInch > 0 ? pixelsPerInch : kDefaultPixelsPerInch;
        // A font set in points reports no pixel size: 10 points at 96 pixels per inch give 13.33,
        // stored as -13.
        font.height = -int(std::lround(qfont.pointSizeF() * ppi / 72.0));
    }
    if (font.height == 0)
        font.height = -1;
    font.style = (qfont.bold() ? FontBold : 0u) | (qfont.italic() ? FontItalic : 0u) |
                 (qfont.underline() ? FontUnderline : 0u) |
                 (qfont.strikeOut() ? FontStrikeOut : 0u);
    return font;
}

QColor ToQColor(int storedColor, const QColor& windowText)
{
    if (storedColor < 0)
        return windowText; // a system colour
    const unsigned bgr = static_cast<unsigned>(storedColor);
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}
