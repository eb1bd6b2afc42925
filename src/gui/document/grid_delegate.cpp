#include "gui/document/grid_delegate.h"

#include "gui/document/cell_editor.h"
#include "gui/document/string_grid.h"

#include <QLineEdit>

GridDelegate::GridDelegate(StringGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const
{
    auto* editor = new CellEditor(m_grid.lookupList(), parent);
    connect(editor, &CellEditor::textTyped, &m_grid, &StringGrid::widenWhileTyping);
    connect(editor, &CellEditor::characterTyped, &m_grid, &StringGrid::noteCharacterTyped);
    return editor;
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text());
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
}
