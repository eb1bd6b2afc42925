#pragma once

#include "core/document/table.h"

#include <QAbstractTableModel>

class Project;

// Shows the project's Table to a QTableView. Row 0 of the table becomes the
// horizontal header and column 0 the vertical header, so model index (row,
// column) is table cell (column + 1, row + 1). Texts are converted only when
// the view asks for them, i.e. for the cells on screen. An edited text goes
// to the project's EditCell; the model tells the view of changes only when
// the grid applies them.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TableModel(Project& project, QObject* parent = nullptr);

    const Table& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The table was changed wholesale: counts and texts are taken anew.
    void reset();
    // Texts of these table cells changed (fixed cells included).
    void cellsChanged(const CellRect& cells);
    // The table already gained (lost) rows at table row `row`: tell the view.
    void tableRowsInserted(int row, int count);
    void tableRowsRemoved(int row, int count);

    // While set the model reports no rows: a reset then empties the view's
    // headers, which makes changing their default section size cheap.
    void setShowNoRows(bool on) { m_showNoRows = on; }

    QModelIndex indexOf(int column, int row) const { return index(row - 1, column - 1); }
    static int tableColumn(const QModelIndex& index) { return index.column() + 1; }
    static int tableRow(const QModelIndex& index) { return index.row() + 1; }

private:
    void takeCounts();

    Project& m_project;
    const Table& m_table;
    // The counts the view was last told about: a change the table went
    // through before the view hears of it must not show up early.
    int m_rows = 0;
    int m_columns = 0;
    bool m_showNoRows = false;
};
