#pragma once

#include "core/settings/window_store.h"

#include <QList>
#include <QRect>

class QWidget;

// The placement record of a window as the store writes it. An MDI child
// also gets the flag for its minimized position while it is minimized.
WindowPlacement PlacementOf(const QWidget& window, bool isMdiChild);

// A stored window rectangle made to fit the screens there are now: moved onto
// the screen it overlaps most (the nearest one when it overlaps none) and
// shrunk to that screen's available area. A screen that was unplugged since
// must not leave the window where nobody can reach it.
QRect FitToScreens(const QRect& stored, const QList<QRect>& availableAreas);
// The same against the available areas of the screens of this run.
QRect FitToScreens(const QRect& stored);

// Where a window of `size` goes beside `anchor`: right of it where the area
// has room, else left of it, else over its right part; always inside `area`
// (shrunk to it when larger). Centred in the area without an anchor.
QRect PlaceBeside(const QRect& anchor, const QSize& size, const QRect& area);
