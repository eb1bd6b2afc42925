#pragma once

#include <QLabel>

// A popup topic: a small window next to the pointer that closes at the
// next click or key anywhere. It takes neither the mouse nor the keyboard,
// so that the click that closes it also does what it was meant for.
class HelpPopup : public QLabel
{
    Q_OBJECT
public:
    // The topic's page (a file of the help folder) as the popup's text.
    explicit HelpPopup(const QString& html, QWidget* parent = nullptr);
    // Shows it with its top-left corner near `globalPos`, inside the screen.
    void showNear(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
