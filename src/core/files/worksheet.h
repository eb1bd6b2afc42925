#pragma once

#include <QString>

#include <vector>

// The values of one worksheet as the texts the table takes, addressed the
// way the sheet's Cells are: 1-based row and column.
class Worksheet
{
public:
    // One cell's value; row and column counted from 0 as in the file.
    struct Value
    {
        int row = 0;
        int column = 0;
        QString text;
    };

    Worksheet() = default;
    // A later value for the same cell replaces an earlier one.
    explicit Worksheet(std::vector<Value> values);

    // The bounding box of the cells that hold values, in the absolute form
    // "$A$1:$D$20" ("$C$3" when it is one cell). A sheet without values
    // reports "$A$1", as Excel does.
    QString usedRangeAddress() const;
    // The text of a cell; empty when the cell holds no value.
    QString cellText(int row, int column) const;
    qsizetype valueCount() const { return qsizetype(m_values.size()); }
    // Every value, column by column and within a column row by row.
    const std::vector<Value>& values() const { return m_values; }

private:
    std::vector<Value> m_values; // by column, then row
};
