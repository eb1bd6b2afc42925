#include "gui/common/window_placement.h"

#include "core/settings/font_settings.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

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
    placement.normalRect = {normal.left(), normal.top(), normal.left() + normal.width(),
                            normal.top() + normal.height()};
    return placement;
}
