/*
 * Folds two successive table changes into one covering both.
 */
#include "core/document/table_change.h"

#include <algorithm>

TableChange TableChange::then(const TableChange& next) const
{
    if (next.isNone())
        return *this;
    if (isNone())
        return next;
    // Columns 1-2 joined with 4-5 give 1-5, untouched column 3 included.
    if (kind == Kind::Cells && next.kind == Kind::Cells) {
        return inCells({std::min(cells.left, next.cells.left), std::min(cells.top, next.cells.top),
                        std::max(cells.right, next.cells.right),
                        std::max(cells.bottom, next.cells.bottom)});
    }
    // Two row insertions land here too, even adjacent ones.
    return everything();
}
