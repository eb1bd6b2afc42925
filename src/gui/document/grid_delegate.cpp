#include "gui/document/grid_delegate.h"

#include "gui/document/cell_editor.h"
#include "gui/document/string_grid.h"

GridDelegate::GridDelegate(StringGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const
{
    auto* editor = new CellEditor(m_grid.lookupList(), parent);
    StringGrid* grid = &m_grid;
    editor->afterKeyTyped = [grid](const QString& text) { grid->widenWhileTyping(text); };
    editor->characterTyped = [grid] { emit grid->keyPressed(); };
    return editor;
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
}
