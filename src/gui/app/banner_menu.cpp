#include "gui/app/banner_menu.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

BannerColours BannerColours::fromPalette(const QPalette& palette)
{
    // Qt has no title-bar colours; the highlight of the active and of the
    // inactive window group play their part, darkened for the inactive one
    // when a style gives both groups the same highlight.
    BannerColours colours;
    colours.activeCaption = palette.color(QPalette::Active, QPalette::Highlight);
    colours.inactiveCaption = palette.color(QPalette::Inactive, QPalette::Highlight);
    if (colours.inactiveCaption == colours.activeCaption)
        colours.inactiveCaption = palette.color(QPalette::Active, QPalette::Mid);
    colours.captionText = palette.color(QPalette::Active, QPalette::HighlightedText);
    return colours;
}

QColor BannerGradientColour(const QColor& from, const QColor& to, int step)
{
    const int last = BannerMenu::kGradientSteps - 1;
    step = std::clamp(step, 0, last);
    auto mix = [&](int a, int b) { return a + (b - a) * step / last; };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

QString BannerText(const QFontMetrics& metrics, int stripLength)
{
    const QString name = QStringLiteral("Quellary");
    return metrics.horizontalAdvance(name) <= stripLength ? name : QString();
}

BannerMenu::BannerMenu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
    // The items are laid out to the right of the strip.
    setContentsMargins(kBannerWidth, 0, 0, 0);
    usePaletteColours();
}

QRect BannerMenu::bannerRect() const
{
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    return QRect(frame, frame, kBannerWidth, height() - 2 * frame);
}

QFont BannerMenu::bannerFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kBannerFontPixels);
    font.setBold(true);
    return font;
}

void BannerMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    QPainter painter(this);
    paintBanner(painter);
}

void BannerMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        // Our own palette change below sends this event too: guard against
        // re-entering when nothing differs.
        const QColor buttonFace = palette().color(QPalette::Button);
        if (palette().color(QPalette::Window) != buttonFace)
            usePaletteColours();
    }
    QMenu::changeEvent(event);
}

void BannerMenu::usePaletteColours()
{
    // The menu background is the button-face colour.
    QPalette menuPalette = palette();
    menuPalette.setColor(QPalette::Window, menuPalette.color(QPalette::Button));
    setPalette(menuPalette);
}

void BannerMenu::paintBanner(QPainter& painter) const
{
    const BannerColours colours = BannerColours::fromPalette(palette());
    const QRect strip = bannerRect();
    for (int step = 0; step < kGradientSteps; ++step) {
        const int top = strip.top() + strip.height() * step / kGradientSteps;
        const int bottom = strip.top() + strip.height() * (step + 1) / kGradientSteps;
        if (bottom > top)
            painter.fillRect(
                QRect(strip.left(), top, strip.width(), bottom - top),
                BannerGradientColour(colours.activeCaption, colours.inactiveCaption, step));
    }

    const QFont font = bannerFont();
    const QString text = BannerText(QFontMetrics(font, this), strip.height());
    if (text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(colours.captionText);
    // Written bottom-to-top: turn the painter so that the strip's height
    // becomes the text line's width, then centre the text on that line.
    painter.save();
    painter.translate(strip.left(), strip.bottom() + 1);
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, strip.height(), strip.width()), Qt::AlignCenter, text);
    painter.restore();
}
