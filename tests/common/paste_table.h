#pragma once

#include "core/document/table.h"

#include <QString>

// The table the paste tests paste into: 3 data columns and `dataRows` data
// rows, every data cell "-", so that a cell left alone shows.
inline Table PasteTargetTable(int dataRows)
{
    Table table;
    table.setColumnCount(4);
    table.setRowCount(dataRows + 1);
    for (int r = 1; r <= dataRows; ++r)
        for (int c = 1; c < 4; ++c)
            table.setCell(c, r, QStringLiteral("-"));
    return table;
}
