#pragma once

#include "core/settings/window_store.h"

class QWidget;

// The placement record of a window as the store writes it. An MDI child
// also gets the flag for its minimized position while it is minimized.
WindowPlacement PlacementOf(const QWidget& window, bool isMdiChild);
