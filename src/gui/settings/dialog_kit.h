#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the program's dialogs share in their set-up: named controls, the
// frame of a tool dialog, taking the keyboard focus when shown, and the
// main window locked while a modeless dialog is up.

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent);
QLineEdit* NamedEdit(const char* name, const QString& text, QWidget* parent);
QCheckBox* NamedCheckBox(const char* name, const QString& caption, bool checked, QWidget* parent);
// A push button that leaves Enter to the dialog's default button when
// `autoDefault` is off.
QPushButton* NamedButton(const char* name, const QString& caption, QWidget* parent,
                         bool autoDefault = true);

// A window's Help button and its F1 key: both open the help topic of
// `context` in the help viewer.
void SetUpHelpButton(QPushButton& button, int context);

// A tool dialog: fixed border, a caption without title-bar buttons, above
// the other windows, modeless, taking the focus when shown.
void SetUpToolDialog(QDialog& dialog, const char* name, const QString& title);

// The dialog becomes the active window with the keyboard focus each time
// it is shown. A dialog shown from a disabled window would otherwise open
// without focus, and neither Esc nor any other key would reach it.
void TakeFocusOnShow(QWidget& dialog);
// Raises and activates the dialog now and once more when the window system
// has shown it, so that it keeps the focus also after a message box.
void TakeFocus(QWidget& dialog);

// Locks or releases the window a modeless dialog belongs to (its parent);
// the dialog itself stays usable, although disabling its owner reaches it.
void SetOwnerLocked(QWidget& dialog, bool locked);
