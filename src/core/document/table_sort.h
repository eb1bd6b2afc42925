#pragma once

#include "core/app/long_work.h"
#include "core/document/table.h"
#include "core/document/table_change.h"

#include <vector>

enum class SortOrder
{
    Ascending,
    Descending
};

// Sorts the data rows (all rows below the column names) by `sortColumn`,
// then renumbers. Whole rows move, number cell and height included. Texts
// compare by code point, i.e. by their UTF-8 bytes: upper case before lower
// case, a prefix before the longer text, the empty text first. Equal texts
// are decided by the next column to the right, and so on to the last column;
// columns left of the sort column never count. Rows equal in all of these
// end in no particular order. Descending is the exact reverse.
//
// The sort column follows the last cell selected and starts at 0, where the
// row numbers sort as texts (1, 10, 11, 2, ...). A sort column past the last
// column (left behind by Delete Column) sorts by the last column.
TableChange SortRows(Table& table, int sortColumn, SortOrder order);

// The order SortRows puts the rows in, for Table::permuteRows: entry r is
// the row that becomes row r. The table is left as it is. `progress` hears
// now and then how far the work has got (a few milliseconds apart on a
// million rows) and may throw to stop it.
std::vector<int> SortedRowOrder(const Table& table, int sortColumn, SortOrder order,
                                const LongWork::Progress& progress = {});
