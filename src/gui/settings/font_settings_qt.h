#pragma once

#include "core/base/font_settings.h"

#include <QColor>
#include <QFont>

// The table font: the family, the pixel size from the height, bold, italic,
// underline, strike-out and a fixed pitch when asked for.
QFont ToQFont(const FontSettings& font);
// A font chosen by the user; charset, colour and pitch are kept from base.
FontSettings FromQFont(const QFont& qfont, const FontSettings& base,
                       int pixelsPerInch = kDefaultPixelsPerInch);
// A stored colour: 0x00BBGGRR, or a system colour (top bit set), of which
// only the window-text colour is known; others give windowText as well.
QColor ToQColor(int storedColor, const QColor& windowText);
