#pragma once

#include "core/app/questions.h"

// Runs a long work on a thread of its own and keeps the window alive
// meanwhile. Work that ends within a moment shows nothing (the event loop
// goes on drawing, the user's input waits); longer work gets a modal box with
// a progress bar and Cancel (Esc too), so the user can touch nothing the work
// may read. Returns when the work has ended and rethrows what it threw.
void RunLongWorkInBox(const LongWork& work);
