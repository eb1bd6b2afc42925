#pragma once

#include <QLineEdit>

class LookupList;

// The in-place editor of a cell: a single line with auto-completion from
// the lookup list. It reports every key that changed its text, so that the
// grid can widen the column while the user types.
class CellEditor : public QLineEdit
{
    Q_OBJECT
public:
    CellEditor(LookupList& lookup, QWidget* parent = nullptr);

    // Completes the text before the caret from the lookup list when the caret
    // is at the end and nothing is selected; the added part is selected.
    void completeFromLookup();

signals:
    // A key changed the text (after completion).
    void textTyped(const QString& text);
    // A printable character was typed.
    void characterTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    LookupList& m_lookup;
};
