/*
 * Lets QLineEdit handle each key first, then completes typed characters and reports the final text
 * at most once per key.
 */
#include "gui/document/cell_editor.h"

#include "core/document/lookup_list.h"

#include <QKeyEvent>

CellEditor::CellEditor(LookupList& lookup, QWidget* parent) : QLineEdit(parent), m_lookup(lookup)
{
    setFrame(false);
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    const QString typed = event->text();
    const bool isCharacter = !typed.isEmpty() && typed.at(0).isPrint() &&
                             !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (isCharacter) {
        emit characterTyped();
        // Only characters complete: after Backspace the user wants less text,
        // not the same completion back.
        completeFromLookup();
    }
    if (text() != before)
        emit textTyped(text());
}

void CellEditor::completeFromLookup()
{
    if (hasSelectedText() || cursorPosition() != text().size())
        return;
    const QString typed = text();
    const std::optional<QString> entry = m_lookup.completionFor(typed);
    if (!entry || entry->size() == typed.size())
        return;
    setText(typed + entry->mid(typed.size()));
    // The negative length selects backwards and leaves the caret after the typed part: "ab"
    // completed to "abcde" selects 3 characters from position 5 back to 2, so the next character
    // typed replaces the completion.
    setSelection(int(text().size()), -int(entry->size() - typed.size()));
}
