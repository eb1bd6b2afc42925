/*
 * Shared helpers for building dialogs: they create named child controls, wire up Help, set up tool
 * windows and bring a shown window to the front with the keyboard focus. TakeFocusOnShow()
 * installs a filter that calls TakeFocus() at each Show event, and SetUpToolDialog() includes that
 * step.
 */
#include "gui/settings/dialog_kit.h"

#include "gui/help/help_desk.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

template <class Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void activate(QWidget& dialog)
{
    dialog.raise();
    dialog.activateWindow();
    // A window that becomes active without a focus widget gives the focus
    // to its first control itself.
    if (QWidget* focus = dialog.focusWidget())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

class FocusOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            TakeFocus(*static_cast<QWidget*>(watched));
        // The event is not consumed, so the dialog still handles its own Show.
        return false;
    }
};

} // namespace

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    return named(new QLabel(text, parent), name);
}

QLineEdit* NamedEdit(const char* name, const QString& text, QWidget* parent)
{
    return named(new QLineEdit(text, parent), name);
}

QCheckBox* NamedCheckBox(const char* name, const QString& caption, bool checked, QWidget* parent)
{
    auto* box = named(new QCheckBox(caption, parent), name);
    box->setChecked(checked);
    return box;
}

QPushButton* NamedButton(const char* name, const QString& caption, QWidget* parent,
                         bool autoDefault)
{
    auto* button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(autoDefault);
    return button;
}

// The help key is bound to the button's window at once, so the button must already be in its
// dialog; a click looks the window up anew.
void SetUpHelpButton(QPushButton& button, int context)
{
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [&button, context] { Help::ShowTopic(*button.window(), context); });
    Help::SetUpHelpKey(*button.window(), context);
}

void SetUpToolDialog(QDialog& dialog, const char* name, const QString& title)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    // Changing the flags hides a visible window, so this belongs before the first show.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint);
    dialog.setModal(false);
    TakeFocusOnShow(dialog);
}

void TakeFocusOnShow(QWidget& dialog)
{
    dialog.installEventFilter(new FocusOnShow(&dialog));
}

void TakeFocus(QWidget& dialog)
{
    activate(dialog);
    // Without a window manager the first activation may come before the
    // window is mapped and be lost; the second one comes after.
    QTimer::singleShot(0, &dialog, [window = QPointer<QWidget>(&dialog)] {
        // The dialog may have been hidden or destroyed before the timer runs.
        if (window && window->isVisible())
            activate(*window);
    });
}

void SetOwnerLocked(QWidget& dialog, bool locked)
{
    if (QWidget* owner = dialog.parentWidget())
        owner->setEnabled(!locked);
    // Disabling the owner also disables its child windows, the dialog among them. A window can be
    // enabled again under a disabled parent, but only after that step.
    dialog.setEnabled(true);
}
