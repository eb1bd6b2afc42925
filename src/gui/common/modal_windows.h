#pragma once

#include <functional>

class QDialog;

// How the program's own modal windows (Tip of the Day, the Wizard, the
// About box) are shown. The program runs each in a nested event loop until
// the user closes it. Without that (in tests), a window is shown and closed
// at once as the window system would close it, unless a test installs a
// script that acts in the user's place while the window is up.
namespace ModalWindows {

// What runs while a window is shown; it clicks and types as the user would.
using Script = std::function<void(QDialog&)>;

// Shows `dialog` modally and returns when it is closed.
void Run(QDialog& dialog);

// The program's way: QDialog::exec. Installed by main.
void UseEventLoop();
// A test's way; a null script closes each window at once (the default).
void InstallScript(Script script);

} // namespace ModalWindows
