#pragma once

#include <QLineEdit>

#include <functional>

class LookupList;

// The in-place editor of a cell: a single line with auto-completion from
// the lookup list, and a hook run after every key so the grid can widen the
// column while the user types.
class CellEditor : public QLineEdit
{
    Q_OBJECT
public:
    CellEditor(LookupList& lookup, QWidget* parent = nullptr);

    std::function<void(const QString& text)> afterKeyTyped; // size while typing
    std::function<void()> characterTyped;                   // StringGrid1KeyPress

    // Completes the text before the caret from the lookup list when the caret
    // is at the end and nothing is selected; the added part is selected.
    void completeFromLookup();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    LookupList& m_lookup;
};
