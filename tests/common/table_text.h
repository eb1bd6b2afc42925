#pragma once

#include "core/document/table.h"

#include <QStringList>

// A table's texts in shapes that compare well in a test.

// The cells of one column from `firstRow` down.
inline QStringList ColumnTexts(const Table& table, int column, int firstRow = 0)
{
    QStringList texts;
    for (int r = firstRow; r < table.rowCount(); ++r)
        texts << table.cell(column, r);
    return texts;
}

// The cells of one row from `firstColumn` on.
inline QStringList RowTexts(const Table& table, int row, int firstColumn = 0)
{
    QStringList texts;
    for (int c = firstColumn; c < table.columnCount(); ++c)
        texts << table.cell(c, row);
    return texts;
}

// Each row from `firstRow` as its cells from `firstColumn` joined by "|".
inline QStringList RowsOf(const Table& table, int firstRow = 0, int firstColumn = 0)
{
    QStringList rows;
    for (int r = firstRow; r < table.rowCount(); ++r)
        rows << RowTexts(table, r, firstColumn).join(QLatin1Char('|'));
    return rows;
}

// The data cells (row 1 and column 1 on): cells joined by "|", rows by "/".
inline QString DataCells(const Table& table)
{
    return RowsOf(table, 1, 1).join(QLatin1Char('/'));
}

// A table whose rows are the given texts (row 0 and column 0 included); the
// first row decides the column count.
inline Table TableOf(const QList<QStringList>& rows)
{
    Table table;
    table.setColumnCount(int(rows.first().size()));
    table.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            table.setCell(c, r, rows[r][c]);
    return table;
}
