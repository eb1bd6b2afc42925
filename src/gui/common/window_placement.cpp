/*
 * Turns a live window into a placement record and fits rectangles to the screens at hand.
 * PlacementOf reads state, resolution, screen size and normal rectangle from the widget.
 * FitToScreens picks one area by overlap, or by distance when nothing overlaps, then shrinks the
 * rectangle before moving it inside. PlaceBeside works on plain rectangles and tries right, left
 * and overlapping positions in that order.
 */
#include "gui/common/window_placement.h"

#include "core/base/font_settings.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Minimized is tested first, so a window that carries both states counts as minimized.
int showCmdOf(const QWidget& window)
{
    // Windows show codes: 1 normal, 2 minimized, 3 maximized.
    if (window.isMinimized())
        return 2;
    if (window.isMaximized())
        return 3;
    return 1;
}

int pixelsPerInchOf(const QWidget& window)
{
    const int dpi = window.logicalDpiY();
    return dpi > 0 ? dpi : kDefaultPixelsPerInch;
}

} // namespace

WindowPlacement PlacementOf(const QWidget& window, bool isMdiChild)
{
    WindowPlacement placement;
    placement.showCmd = showCmdOf(window);
    // The flag of value 1: use the stored minimized position.
    placement.flags = isMdiChild && window.isMinimized() ? 1 : 0;
    placement.pixelsPerInch = pixelsPerInchOf(window);
    if (const QScreen* screen = window.screen()) {
        placement.screenWidth = screen->geometry().width();
        placement.screenHeight = screen->geometry().height();
    }
    const QRect normal =
        window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    // Right and bottom are stored one past the last pixel, unlike QRect::right(): left 100 and
    // width 800 give 900, not 899.
    placement.normalRect = {normal.left(), normal.top(), normal.left() + normal.width(),
                            normal.top() + normal.height()};
    return placement;
}

namespace {

qint64 areaOf(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

qint64 squaredDistance(const QPoint& a, const QPoint& b)
{
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// The area the rectangle overlaps most, or the nearest one by centres.
QRect bestAreaFor(const QRect& rect, const QList<QRect>& areas)
{
    QRect best = areas.first();
    qint64 bestOverlap = -1;
    // The strict comparison keeps the earlier area on a tie. With no overlap at all, best is still
    // the first area, where the distance search below starts.
    for (const QRect& area : areas) {
        const qint64 overlap = areaOf(area.intersected(rect));
        if (overlap > bestOverlap) {
            best = area;
            bestOverlap = overlap;
        }
    }
    if (bestOverlap > 0)
        return best;
    for (const QRect& area : areas)
        if (squaredDistance(area.center(), rect.center()) <
            squaredDistance(best.center(), rect.center()))
            best = area;
    return best;
}

} // namespace

QRect FitToScreens(const QRect& stored, const QList<QRect>& availableAreas)
{
    if (!stored.isValid() || availableAreas.isEmpty())
        return stored;
    const QRect area = bestAreaFor(stored, availableAreas);
    QRect fitted(stored.topLeft(), QSize(std::min(stored.width(), area.width()),
                                         std::min(stored.height(), area.height())));
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 1919 a window 800
    // wide gets a left of at most 1120. Shrinking first keeps the upper bound from falling below
    // the lower one, which std::clamp requires.
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() - fitted.height() + 1));
    return fitted;
}

QRect FitToScreens(const QRect& stored)
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return FitToScreens(stored, areas);
}

QRect PlaceBeside(const QRect& anchor, const QSize& size, const QRect& area)
{
    const QSize fitted = size.boundedTo(area.size());
    const int lastLeft = area.left() + area.width() - fitted.width();
    const int lastTop = area.top() + area.height() - fitted.height();
    if (!anchor.isValid())
        return QRect(QPoint(area.left() + (area.width() - fitted.width()) / 2,
                            area.top() + (area.height() - fitted.height()) / 2),
                     fitted);
    // With an area from 0 to 1000, an anchor at 300 that is 500 wide and a window of 400, the
    // right side would end at 1200 and the left side start at -100, so the window goes over the
    // anchor at 800 - 400 = 400.
    int left = 0;
    if (anchor.left() + anchor.width() + fitted.width() <= area.left() + area.width())
        left = anchor.left() + anchor.width();
    else if (anchor.left() - fitted.width() >= area.left())
        left = anchor.left() - fitted.width();
    else
        left = std::clamp(anchor.left() + anchor.width() - fitted.width(), area.left(), lastLeft);
    const int top = std::clamp(anchor.top(), area.top(), lastTop);
    // The side tests each check one edge only, so an anchor outside the area could still pull the
    // window out without this clamp.
    return QRect(QPoint(std::clamp(left, area.left(), lastLeft), top), fitted);
}
