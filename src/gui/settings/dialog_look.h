#pragma once

#include <QSize>

class QDialog;
class QFont;
class QPushButton;
class QWidget;

// The look the guidance windows share: a fixed client area, a dialog frame
// without title-bar buttons, always on top, centred on the screen, and the
// compact sans-serif the window texts are laid out for.

void MakeFixedDialog(QDialog& dialog, QSize clientSize);
void CentreOnScreen(QWidget& window);

// The window texts' font: Arial (or its metric twin) at 11 pixels.
QFont DialogFont();

// The button a window's Enter key presses, drawn with a black frame.
void MakeFramedButton(QPushButton& button);

// A push button of these windows: Enter presses the framed button, not
// whichever button has the focus.
QPushButton* MakeButton(const QString& text, const char* objectName, QWidget* parent);
