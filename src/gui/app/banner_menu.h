#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QMenu>

// The colours of the banner strip, taken from the palette: the active and
// inactive caption colours of the title bar and the caption text colour.
struct BannerColours
{
    QColor activeCaption;
    QColor inactiveCaption;
    QColor captionText;

    static BannerColours fromPalette(const QPalette& palette);
};

// Colour of band `step` (0..255) of the banner's gradient, running from
// `from` at step 0 to `to` at step 255.
QColor BannerGradientColour(const QColor& from, const QColor& to, int step);

// The banner's text for a strip of the given length: the program name, or
// nothing when the name does not fit (a menu of one item is shorter than
// the name); a cut name would read as another word.
QString BannerText(const QFontMetrics& metrics, int stripLength);

// A drop-down menu with a 20-pixel banner strip down its left edge: a
// gradient of 256 bands from the active to the inactive caption colour,
// with the program name written bottom-to-top in bold Arial. Items keep
// their icon column to the right of the strip.
class BannerMenu : public QMenu
{
    Q_OBJECT
public:
    static constexpr int kBannerWidth = 20;
    static constexpr int kGradientSteps = 256;
    static constexpr int kBannerFontPixels = 16;

    explicit BannerMenu(const QString& title, QWidget* parent = nullptr);

    QRect bannerRect() const;
    static QFont bannerFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void usePaletteColours();
    void paintBanner(QPainter& painter) const;
};
