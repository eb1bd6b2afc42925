#pragma once

#include "core/document/table.h"

#include <QMetaType>

// What an operation on the project did to its table, so that the view can
// follow with the fewest updates: some texts in a rectangle, rows inserted or
// removed at one place, or anything at all (counts, sizes, many rows moved).
struct TableChange
{
    enum class Kind
    {
        None,
        Cells,
        RowsInserted,
        RowsRemoved,
        Everything
    };

    Kind kind = Kind::None;
    CellRect cells;   // Cells: the texts that changed
    int firstRow = 0; // RowsInserted / RowsRemoved: where
    int rowCount = 0; // RowsInserted / RowsRemoved: how many

    static TableChange none() { return {}; }
    static TableChange inCells(const CellRect& rect) { return {Kind::Cells, rect, 0, 0}; }
    static TableChange rowsInserted(int first, int count)
    {
        return {Kind::RowsInserted, {}, first, count};
    }
    static TableChange rowsRemoved(int first, int count)
    {
        return {Kind::RowsRemoved, {}, first, count};
    }
    static TableChange everything() { return {Kind::Everything, {}, 0, 0}; }

    bool isNone() const { return kind == Kind::None; }

    // The change of doing this and then `next`: two cell changes join into
    // their bounding rectangle, anything else mixed becomes everything.
    TableChange then(const TableChange& next) const;

    bool operator==(const TableChange&) const = default;
};
Q_DECLARE_METATYPE(TableChange)
