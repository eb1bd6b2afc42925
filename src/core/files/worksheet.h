#pragma once

#include "core/document/cell_text.h"

#include <QString>

#include <vector>

// The values of one worksheet as the texts the table takes, addressed the
// way the sheet's Cells are: 1-based row and column.
class Worksheet
{
public:
    // One cell's value, row and column counted from 0 as in the file, with
    // the text as the table keeps it (UTF-8, short texts inline), so that a
    // large sheet moves into the table without copies.
    struct Cell
    {
        int row = 0;
        int column = 0;
        CellText text;
    };

    Worksheet() = default;
    // A later value for the same cell replaces an earlier one; cells that
    // come row by row and within a row column by column, as every sheet
    // part lists them, are taken as they are.
    explicit Worksheet(std::vector<Cell> cells);

    // The bounding box of the cells that hold values, in the absolute form
    // "$A$1:$D$20" ("$C$3" when it is one cell). A sheet without values
    // reports "$A$1", as Excel does.
    QString usedRangeAddress() const;
    // The text of a cell; empty when the cell holds no value.
    QString cellText(int row, int column) const;
    qsizetype valueCount() const { return qsizetype(m_cells.size()); }
    // Every value, row by row and within a row column by column.
    const std::vector<Cell>& cells() const { return m_cells; }
    // The same, moved out: the sheet is empty afterwards.
    std::vector<Cell> takeCells() { return std::move(m_cells); }

    // A cell without a value that still belongs to the sheet (a blank cell
    // with a format of its own, as our .xlsx export writes in the bottom
    // right corner of a table that ends in empty rows or columns).
    void coverCell(int row, int column);
    // The rows and columns from A1 to the furthest value or covered cell.
    int rowsFromA1() const;
    int columnsFromA1() const;

private:
    std::vector<Cell> m_cells; // by row, then column
    int m_coveredRows = 0;
    int m_coveredColumns = 0;
};
