#include "gui/common/modal_windows.h"

#include <QDialog>
#include <QPointer>

namespace {

bool useEventLoop = false;
ModalWindows::Script installedScript;

} // namespace

void ModalWindows::Run(QDialog& dialog)
{
    if (useEventLoop) {
        dialog.exec();
        return;
    }
    QPointer<QDialog> guard(&dialog);
    dialog.setModal(true);
    dialog.show();
    if (installedScript)
        installedScript(dialog);
    // Whatever the script left open is closed as the window system would.
    if (guard && dialog.isVisible())
        dialog.close();
}

void ModalWindows::UseEventLoop()
{
    useEventLoop = true;
}

void ModalWindows::InstallScript(Script script)
{
    installedScript = std::move(script);
}
