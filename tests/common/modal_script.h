#pragma once

#include "gui/common/modal_windows.h"

#include <QDialog>
#include <QStringList>

// Acts in the user's place while the program's modal windows are shown, for
// as long as it lives: each window opened runs the next step of the script
// (a window without a step of its own is closed at once, as the window
// system would close it). Records the names of the windows shown.
class ModalScript
{
public:
    using Step = std::function<void(QDialog&)>;

    explicit ModalScript(QList<Step> steps = {}) : m_steps(std::move(steps))
    {
        ModalWindows::InstallScript([this](QDialog& dialog) {
            shown << dialog.objectName();
            if (!m_steps.isEmpty())
                m_steps.takeFirst()(dialog);
        });
    }
    ~ModalScript() { ModalWindows::InstallScript(nullptr); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    void then(Step step) { m_steps << std::move(step); }

    QStringList shown; // object names, in order

private:
    QList<Step> m_steps;
};
