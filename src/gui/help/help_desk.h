#pragma once

#include "gui/help/help_viewer.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class HelpPopup;
class QWidget;

// The program's help: one viewer window for the run, opened on the contents,
// the index or the topic of a context number, and popup topics next to the
// pointer. The main window owns the desk; its other windows reach it through
// their owner (Help::DeskFor).
class HelpDesk : public QObject
{
    Q_OBJECT
public:
    explicit HelpDesk(QObject* owner = nullptr);
    ~HelpDesk() override;

    // The viewer's texts in the interface language.
    void setTexts(const HelpTexts& texts);
    const HelpTexts& texts() const { return m_texts; }

    // The viewer, made at its first use.
    HelpViewer& viewer();

    // Each opens the viewer above `asker` (the window that asked; the
    // active window when none is given) and brings it to the front.
    void showContents(QWidget* asker = nullptr);
    void showIndex(QWidget* asker = nullptr);
    void showTopic(int context, QWidget* asker = nullptr);
    // A page of the help folder, with an optional "#anchor".
    void showPage(const QString& page, QWidget* asker = nullptr);

    // The topic of `context` in a popup next to `globalPos`; the popup closes
    // itself at the next click or key, and its links open in the viewer.
    HelpPopup* showPopup(int context, const QPoint& globalPos);

private:
    void present(QWidget* asker);
    QString popupText(int context) const;

    QPointer<HelpViewer> m_viewer;
    HelpTexts m_texts;
};

namespace Help {

// The desk of the main window that `window` belongs to, found through its
// owners; a window without one gets a desk of its own.
HelpDesk& DeskFor(QWidget& window);

// The topic of `context` for `window`, as its Help button or F1 asks.
void ShowTopic(QWidget& window, int context);

// F1 anywhere in `window` opens the topic of `context`.
void SetUpHelpKey(QWidget& window, int context);

} // namespace Help
