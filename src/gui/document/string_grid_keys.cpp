// The grid's keys and its cell editor: Insert, Delete, Enter and Esc become
// the project's operations; the view follows the change and moves its
// current cell to where the project put it.
#include "core/project/project.h"
#include "gui/document/grid_header.h"
#include "gui/document/string_grid.h"
#include "gui/document/table_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    if (state() != QAbstractItemView::EditingState && runGridKey(event))
        return;
    // Cut, Copy and Paste belong to the main window's commands.
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy) ||
        event->matches(QKeySequence::Paste)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
    // A key that opened the editor was reported by the editor itself.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
        state() != QAbstractItemView::EditingState)
        emit keyPressed();
}

// The keys the grid gives a meaning of its own while no cell is edited;
// false for any other key.
bool StringGrid::runGridKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier || editTriggers() == NoEditTriggers)
            return false;
        edit(currentIndex());
        return true;
    case Qt::Key_Insert:
        if (mods & (Qt::ControlModifier | Qt::ShiftModifier))
            return false;
        m_project.InsertRowAfterCurrent();
        setCurrentCell(m_table.currentColumn(), m_table.currentRow());
        return true;
    case Qt::Key_Delete:
        if (mods != Qt::NoModifier)
            return false;
        if (!m_project.DeleteCurrentRow().isNone())
            m_project.SelectCell(m_table.currentColumn(), m_table.currentRow());
        return true;
    case Qt::Key_Escape:
        m_project.RestoreCurrentText();
        return true;
    default:
        return false;
    }
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action != MoveNext && action != MovePrevious)
        return QTableView::moveCursor(action, modifiers);
    const qint64 columns = m_model->columnCount();
    const qint64 cells = columns * m_model->rowCount();
    if (cells == 0)
        return {};
    const QModelIndex current = currentIndex();
    qint64 position = current.isValid() ? current.row() * columns + current.column() : -1;
    // Tab wraps at the row ends and from the last cell to the first one.
    position = (position + (action == MoveNext ? 1 : cells - 1)) % cells;
    return m_model->index(int(position / columns), int(position % columns));
}

void StringGrid::setEditingEnabled(bool on)
{
    m_editingEnabled = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
    // Selection mode also stops the user sizing rows (the row lines and the
    // line below the fixed row) and scrolls only when the thumb is released.
    verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
    static_cast<GridHeader*>(horizontalHeader())->setFarEdgeDraggable(on);
    horizontalScrollBar()->setTracking(on);
    verticalScrollBar()->setTracking(on);
}

// ---- The cell editor -------------------------------------------------------

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (m_settings.lookupHistory)
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_lookup.remember(line->text());
    // The item delegate ends an edit by Enter with SubmitModelCache: that is
    // where the grid advances and opens the next editor.
    const bool advance = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, advance ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::RevertModelCache)
        m_project.RestoreCurrentText();
    if (advance)
        advanceAfterEnter();
}

void StringGrid::advanceAfterEnter()
{
    int column = m_table.currentColumn() + 1;
    int row = m_table.currentRow();
    if (column >= m_table.columnCount()) {
        column = 1;
        ++row;
        if (row >= m_table.rowCount())
            m_project.AppendRow();
    }
    setCurrentCell(column, row);
    edit(currentIndex());
}

void StringGrid::widenWhileTyping(const QString& editorText)
{
    if (!m_settings.sizeWhileTypingWidth)
        return;
    const int column = m_table.currentColumn();
    if (column < 1 || column >= m_table.columnCount())
        return;
    const int extra = textWidth(QStringLiteral("xx"));
    const int current = m_table.columnWidth(column);
    const int wanted = std::max(m_widest.beyond(column, current - extra, textWidthFunction()),
                                textWidth(editorText)) +
                       extra;
    if (wanted <= current)
        return; // never narrower
    m_project.SetColumnWidth(column, wanted);
    QScopedValueRollback guard(m_syncing, true);
    horizontalHeader()->resizeSection(column - 1, wanted);
}
