/*
 * Sizes a filled table's columns: a widest text of 80 with "xx" at 14 gives 95; column 0 is not
 * measured.
 */
#include "core/files/imported_table.h"

namespace {

constexpr int kNumberingColumnWidth = 40;

} // namespace

void SizeImportedColumns(Table& table, const Table::TextWidth& textWidth)
{
    const int xx = textWidth(QStringLiteral("xx"));
    for (int c = 1; c < table.columnCount(); ++c)
        table.setColumnWidth(c, table.widestText(c, textWidth) + xx + 1);
    table.setColumnWidth(0, kNumberingColumnWidth);
}
