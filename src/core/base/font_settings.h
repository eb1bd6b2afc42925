#pragma once

#include <QString>

// A font as the settings store keeps it: the character height in pixels
// (negative) and the point size derived from it at a given pixels-per-inch.
enum class FontPitch
{
    Default,
    Variable,
    Fixed
};

enum FontStyleFlag : unsigned
{
    FontBold = 1u << 0,
    FontItalic = 1u << 1,
    FontUnderline = 1u << 2,
    FontStrikeOut = 1u << 3,
};

inline constexpr int kWindowTextColor = -2147483640; // the system's window-text colour
inline constexpr int kDefaultPixelsPerInch = 96;

struct FontSettings
{
    int charset = 1;
    int color = kWindowTextColor;
    int height = -11; // negative: character height in pixels
    QString name = QStringLiteral("Arial");
    FontPitch pitch = FontPitch::Default;
    unsigned style = 0; // FontStyleFlag bits

    int sizeInPoints(int pixelsPerInch = kDefaultPixelsPerInch) const;
    void setSizeInPoints(int points, int pixelsPerInch = kDefaultPixelsPerInch);
    int pixelHeight() const;

    bool operator==(const FontSettings&) const = default;
};

FontSettings MakeFont(const QString& name, int height);

// The sizes, in points, a font may take from the store.
struct FontSizeRange
{
    int smallestPoints;
    int largestPoints;
};
// The table font: beyond these the grid's headers and rows cannot show a
// line of text.
inline constexpr FontSizeRange kTableFontSizes{6, 72};

// Windows-style MulDiv: a * b / c rounded half away from zero.
int MulDivRounded(int a, int b, int c);
