// What the user does in the grid itself: typing into cells, dragging rows and
// columns, the Insert, Delete, Enter and Esc keys, and the view state (current
// cell, selection, sizes) the grid hands over. The change flag and status
// text come from the grid's rows of the effects table.
#include "core/project/project.h"

#include "core/app/user_error.h"
#include "core/project/undo_row_steps.h"

#include <algorithm>

namespace {

// A cell holds one line: a pasted line break would split the file format.
QString OneLine(QString text)
{
    // Each character is replaced by itself, so a CR LF pair becomes two spaces and the text keeps
    // its length.
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

TableChange Project::EditCell(int column, int row, const QString& text)
{
    if (!m_table.isValidCell(column, row))
        return TableChange::none();
    const QString line = OneLine(text);
    // Compared after the line breaks are replaced, so an entry that ends up the same neither marks
    // the project nor adds a history step.
    if (m_table.cell(column, row) == line)
        return TableChange::none();
    return runEditCommand(EditCommand::EditCell, EntryPoint::Grid, [&] {
        return recordCells("Typing", {column, row, column, row}, [&] {
            m_table.setCell(column, row, line);
            return TableChange::inCells({column, row, column, row});
        });
    });
}

TableChange Project::MoveRow(int from, int to)
{
    if (from == to || !m_table.isValidCell(0, from) || !m_table.isValidCell(0, to))
        return TableChange::none();
    return runEditCommand(EditCommand::MoveRow, EntryPoint::Grid, [&] {
        // Must be read before renumber() overwrites them; the step takes them along.
        RowNumbers numbers = RowNumbers::of(m_table);
        m_table.moveRow(from, to);
        m_table.renumber();
        record(std::make_unique<MoveStep>(MoveStep::Line::Row, from, to, std::move(numbers)));
        // The move can bring another text under the current cell, while RestoreCurrentText writes
        // m_textOnEntering into whatever cell is current.
        keepCurrentTextForEsc();
        const int columns = m_table.columnCount();
        // Moving row 5 to row 2 in a table of four columns reports {0, 2, 3, 5}, the rows that
        // shifted, and then the number cells in column 0 from row 1 down.
        return TableChange::inCells({0, std::min(from, to), columns - 1, std::max(from, to)})
            .then(TableChange::inCells({0, 1, 0, m_table.rowCount() - 1}));
    });
}

TableChange Project::MoveColumn(int from, int to)
{
    if (from == to || !m_table.isValidCell(from, 0) || !m_table.isValidCell(to, 0))
        return TableChange::none();
    return runEditCommand(EditCommand::MoveColumn, EntryPoint::Grid, [&] {
        m_table.moveColumn(from, to);
        // A column move does not renumber the rows, so the step gets empty row numbers.
        record(std::make_unique<MoveStep>(MoveStep::Line::Column, from, to, RowNumbers()));
        keepCurrentTextForEsc();
        // The columns between both places shift too: from 1 to 3 with ten rows reports {1, 0, 3,
        // 9}.
        return TableChange::inCells(
            {std::min(from, to), 0, std::max(from, to), m_table.rowCount() - 1});
    });
}

void Project::requireRoomForOneMoreRow() const
{
    // Widened before the addition, so the sum can't overflow an int.
    const qint64 rows = qint64(m_table.rowCount()) + 1;
    if (!Table::fitsLimit(m_table.columnCount(), rows))
        throw UserError(Table::tooLargeText(m_table.columnCount(), rows));
}

TableChange Project::InsertRowAfterCurrent()
{
    // Checked ahead of runEditCommand, so a full table throws before the project is marked,
    // changed or given a history step.
    requireRoomForOneMoreRow();
    return runEditCommand(EditCommand::InsertRow, EntryPoint::Grid, [&] {
        // With row 4 current, the new row becomes row 5 and then the current one, in the same
        // column.
        const int row = m_table.currentRow() + 1;
        const int column = m_table.currentColumn();
        RowNumbers numbers = RowNumbers::of(m_table);
        m_table.insertRows(row, 1);
        m_table.renumber();
        record(std::make_unique<InsertedRowStep>("Insert Row", row, std::move(numbers)));
        m_table.setCurrentCell(column, row);
        return TableChange::rowsInserted(row, 1);
    });
}

TableChange Project::DeleteCurrentRow()
{
    return runEditCommand(EditCommand::DeleteRow, EntryPoint::Grid, [&] {
        const int row = m_table.currentRow();
        const int column = m_table.currentColumn();
        // Built before the removal, while the row's contents can still be read.
        auto step = std::make_unique<RemovedRowStep>(m_table, row, false);
        m_table.removeRows(row, 1);
        record(std::move(step));
        // The current cell stays in place unless its row was the last one.
        m_table.setCurrentCell(column, std::min(row, m_table.rowCount() - 1));
        return TableChange::rowsRemoved(row, 1);
    });
}

TableChange Project::AppendRow()
{
    requireRoomForOneMoreRow();
    return runEditCommand(EditCommand::AppendRow, EntryPoint::Grid, [&] {
        // Rows count from 0, so the row count is the index just past the last row: ten rows give a
        // new row 10.
        const int row = m_table.rowCount();
        RowNumbers numbers = RowNumbers::of(m_table);
        m_table.insertRows(row, 1);
        m_table.renumber();
        record(std::make_unique<InsertedRowStep>("Insert Row", row, std::move(numbers)));
        return TableChange::rowsInserted(row, 1);
    });
}

TableChange Project::RestoreCurrentText()
{
    return runEditCommand(EditCommand::RestoreText, EntryPoint::Grid, [&] {
        const int column = m_table.currentColumn();
        const int row = m_table.currentRow();
        // Recorded like typing, so the text that is replaced here goes into the history as well.
        return recordCells("Typing", {column, row, column, row}, [&] {
            m_table.setCell(column, row, m_textOnEntering);
            return TableChange::inCells({column, row, column, row});
        });
    });
}

// Keeps the text that RestoreCurrentText puts back and conditionHolds compares with. A position
// outside the table leaves the earlier text in place.
void Project::CellEntered(int column, int row)
{
    if (m_table.isValidCell(column, row))
        m_textOnEntering = m_table.cell(column, row);
}

void Project::SelectCell(int column, int row)
{
    m_table.setCurrentCell(column, row);
    // Read back from the table rather than taken from the argument, so sorting follows the column
    // the table really made current.
    m_sortColumn = m_table.currentColumn();
}

// Leaves the sort column alone, unlike SelectCell: a later sort still goes by the column selected
// last.
void Project::FocusCell(int column, int row)
{
    m_table.setCurrentCell(column, row);
}

void Project::SetSelection(const CellRect& selection)
{
    m_table.setSelection(selection);
}

void Project::SetColumnWidth(int column, int width)
{
    // A column outside the table is ignored. Sizes set here neither mark the project modified nor
    // enter the history.
    if (column >= 0 && column < m_table.columnCount())
        m_table.setColumnWidth(column, width);
}

void Project::SetRowHeight(int row, int height)
{
    if (row >= 0 && row < m_table.rowCount())
        m_table.setRowHeight(row, height);
}
