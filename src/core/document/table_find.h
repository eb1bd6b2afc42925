#pragma once

#include "core/app/long_work.h"
#include "core/document/cell_matcher.h"
#include "core/document/table.h"

#include <QString>

// One search engine for Find, Find Next and Quick Find. It walks the data
// cells column by column (column 1 from the top down, then column 2, ...);
// the column names and the row numbers are never searched.

struct CellPosition
{
    int column = -1;
    int row = -1;
    bool isFound() const { return column >= 0 && row >= 0; }
    bool operator==(const CellPosition&) const = default;
};

// The search kept between commands; the project owns one.
struct FindState
{
    QString text;            // of the last find-first
    FindOptions options;     // of the last find-first
    CellPosition last{0, 0}; // the last hit; (-1, -1) after a find-next missed
};

// Both searches tell `progress` now and then how many rows they have
// looked at (a few milliseconds apart); it may throw to stop the search,
// which leaves `state` as it was.

// Remembers text and options and returns the first matching cell, which
// becomes the last position; on a miss returns (-1, -1) and the last
// position is the first data cell.
CellPosition FindFirst(const Table& table, FindState& state, const QString& text,
                       FindOptions options, const LongWork::Progress& progress = {});

// Continues below the last position with the remembered text and options.
// A miss returns (-1, -1) and resets the last position to (-1, -1), so the
// next call starts over. Starting over begins at the first data cell, like
// find-first: the numbering column is not searched then either, which keeps
// the current cell a data cell.
CellPosition FindNext(const Table& table, FindState& state,
                      const LongWork::Progress& progress = {});
