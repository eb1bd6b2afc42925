#pragma once

#include <QPoint>

class HelpPopup;
class HelpViewer;
class QWidget;
struct HelpTexts;

// The program's help: one viewer window for the whole run, as a help
// program beside it would be, opened on the contents, the index or the
// topic of a context number, and popup topics next to the pointer.
namespace Help {

// The viewer's texts in the interface language; set once at start-up.
void SetTexts(const HelpTexts& texts);

// The viewer, made at its first use.
HelpViewer& Viewer();

void ShowContents();
void ShowIndex();
void ShowTopic(int context);
// The topic of `context` in a popup next to `globalPos`; the popup closes
// itself at the next click or key.
HelpPopup* ShowPopup(int context, const QPoint& globalPos);

// F1 anywhere in `window` opens the topic of `context`.
void SetUpHelpKey(QWidget& window, int context);

} // namespace Help
