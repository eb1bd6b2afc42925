#pragma once

#include <QLabel>

// A popup topic: a small window next to the pointer that closes at the
// next click or key anywhere. It takes no keyboard, so that the click or key
// that closes it also does what it was meant for; a click on one of its
// links ("More: …") asks for that topic instead.
class HelpPopup : public QLabel
{
    Q_OBJECT
public:
    // The topic's page (a file of the help folder) as the popup's text.
    explicit HelpPopup(const QString& html, QWidget* parent = nullptr);
    // Shows it with its top-left corner near `globalPos`, inside the screen.
    void showNear(const QPoint& globalPos);

signals:
    // A link of the topic was clicked: a page of the help folder.
    void topicChosen(const QString& page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
