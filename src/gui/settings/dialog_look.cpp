/*
 * Shared set-up for small fixed-size dialogs. MakeFixedDialog sets the window flags first, then
 * the size and font, and centres last, because centring works from the final size. The button
 * helpers work as a pair: MakeButton stops a button from taking over Enter when it has the focus,
 * and MakeFramedButton then names the one button Enter presses.
 */
#include "gui/settings/dialog_look.h"

#include "gui/settings/dialog_kit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void MakeFixedDialog(QDialog& dialog, QSize clientSize)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint);
    dialog.setFixedSize(clientSize);
    dialog.setFont(DialogFont());
    dialog.setSizeGripEnabled(false);
    CentreOnScreen(dialog);
    TakeFocusOnShow(dialog);
}

void CentreOnScreen(QWidget& window)
{
    // Without any screen the window stays where it is. On a 1920 x 1040 work area at the origin, a
    // 350 x 264 frame has its top left corner moved to (785, 388).
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

QFont DialogFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

void MakeFramedButton(QPushButton& button)
{
    button.setDefault(true);
    button.setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid black; border-radius: 2px; padding: 2px 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, stop:1 #e4e4e4); }"
        "QPushButton:pressed { background: #d4d4d4; }"
        "QPushButton:disabled { color: #8a8a8a; border-color: #8a8a8a; }"));
}

QPushButton* MakeButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // In a dialog a push button is auto-default from the start and would take Enter as soon as it
    // had the focus.
    button->setAutoDefault(false);
    button->setMinimumWidth(75);
    return button;
}
