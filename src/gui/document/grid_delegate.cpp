#include "gui/document/grid_delegate.h"

#include "gui/document/cell_editor.h"
#include "gui/document/string_grid.h"

#include <QKeyEvent>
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

// Enter ends the edit at once. Qt's delegate commits it on a later turn of
// the event loop, so an Esc typed right behind it (keys the window had not
// read yet, on a busy machine) reached the still open editor and threw the
// typed text away.
bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
}
