/*
 * Answers the view from the table, but with row and column counts of its own that move only in
 * step with Qt's change notifications. An edit leaves through the project in setData and is
 * announced later by cellsChanged. That method, the two row methods and reset take table
 * coordinates or none, and translate them to the model's. They expect the table to have changed
 * already when they are called.
 */
#include "gui/document/table_model.h"

#include "core/project/project.h"
#include "gui/document/link_cell.h"

#include <QBrush>
#include <QFont>

#include <utility>

// Both references are kept, so the project must outlive the model. The table is held as const: the
// model can change a text only through EditCell.
TableModel::TableModel(Project& project, QObject* parent)
    : QAbstractTableModel(parent), m_project(project), m_table(std::as_const(project).table())
{
    takeCounts();
}

void TableModel::takeCounts()
{
    // The fixed row and column are not counted: a table of 5 columns and 3 rows gives 4 and 2. An
    // empty table gives 0, not -1.
    m_rows = std::max(0, m_table.rowCount() - 1);
    m_columns = std::max(0, m_table.columnCount() - 1);
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_showNoRows ? 0 : m_rows;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = tableColumn(index);
    const int row = tableRow(index);
    // Checked against the table itself, since it may already have shrunk while the view still asks
    // by the old counts.
    if (!m_table.isValidCell(column, row))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_table.cell(column, row);
    case Qt::FontRole:
        if (IsLinkUtf8(m_table.cellUtf8(column, row))) {
            // Only the underline is set: the rest resolves against the table font.
            QFont underlined;
            underlined.setUnderline(true);
            return underlined;
        }
        return {};
    case Qt::ForegroundRole:
        if (IsLinkUtf8(m_table.cellUtf8(column, row)))
            return QBrush(Qt::blue);
        return {};
    default:
        return {};
    }
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int column = tableColumn(index);
    const int row = tableRow(index);
    if (!m_table.isValidCell(column, row))
        return false;
    // The project's change comes back to the view through the grid.
    m_project.EditCell(column, row, value.toString());
    return true;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_table.isValidCell(section + 1, 0) ? m_table.cell(section + 1, 0) : QString();
    return m_table.isValidCell(0, section + 1) ? m_table.cell(0, section + 1) : QString();
}

void TableModel::reset()
{
    beginResetModel();
    takeCounts();
    endResetModel();
}

void TableModel::cellsChanged(const CellRect& cells)
{
    // Clipped to the announced counts, because the view must not hear of cells it does not know
    // yet. A change of table columns 0 to 2 and rows 0 to 3 reports horizontal sections 0 to 1,
    // vertical sections 0 to 2, and the cells from (1, 1) to (2, 3).
    const int lastColumn = std::min(cells.right, m_columns);
    const int lastRow = std::min(cells.bottom, m_rows);
    if (cells.top <= 0 && lastColumn >= 1)
        emit headerDataChanged(Qt::Horizontal, std::max(cells.left, 1) - 1, lastColumn - 1);
    if (cells.left <= 0 && lastRow >= 1)
        emit headerDataChanged(Qt::Vertical, std::max(cells.top, 1) - 1, lastRow - 1);
    if (lastColumn >= 1 && lastRow >= 1)
        emit dataChanged(indexOf(std::max(cells.left, 1), std::max(cells.top, 1)),
                         indexOf(lastColumn, lastRow));
}

void TableModel::tableRowsInserted(int row, int count)
{
    // Qt wants the first and last model row, both inclusive: 2 rows at table row 4 become model
    // rows 3 to 4. So `row` and `count` must be at least 1.
    beginInsertRows({}, row - 1, row - 1 + count - 1);
    m_rows += count;
    endInsertRows();
}

void TableModel::tableRowsRemoved(int row, int count)
{
    // m_rows still includes the lost rows at this point and drops only between the begin and end
    // calls, as Qt requires.
    beginRemoveRows({}, row - 1, row - 1 + count - 1);
    m_rows -= count;
    endRemoveRows();
}
