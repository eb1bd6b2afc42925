#include "core/files/workbook_transfer.h"

#include "core/app/user_error.h"
#include "core/document/one_line_text.h"
#include "core/files/project_file_bytes.h"
#include "core/files/sheet_address.h"
#include "core/files/workbook_reader.h"
#include "core/files/workbook_writer.h"
#include "core/files/xlsx_reader.h"

#include <new>

namespace {

constexpr int kNumberingColumnWidth = 40;

// The table the sheet gives: a copy of the old one keeps what the sheet does
// not set (row heights, selection), emptied and sized to the sheet plus
// the name row and numbering column. Only the cells that hold values are
// visited, so a sparse sheet costs no more than its table. Each text
// becomes one line: control characters (line breaks, TAB) turn into
// blanks, as the table holds one line a cell and its file cannot carry them.
Table importedTable(const Table& old, const Worksheet& sheet, int columns, int rows,
                    const Table::TextWidth& textWidth)
{
    Table table = old;
    table.clearAllCells();
    table.setRowCount(1);
    table.setColumnCount(1);
    table.setColumnCount(columns + 1);
    table.setRowCount(rows + 1);
    table.setFixedColumns(1);
    table.setFixedRows(1);

    const int xx = textWidth(QStringLiteral("xx"));
    auto value = sheet.values().begin();
    const auto end = sheet.values().end();
    for (int i = 0; i < columns; ++i) {
        while (value != end && value->column < i)
            ++value;
        for (; value != end && value->column == i; ++value)
            if (value->row < rows && !value->text.isEmpty())
                table.setCell(i + 1, value->row + 1, OneLineText(value->text));
        // The name row is empty here, so the widest text is the data's:
        // the column gets it + "xx" + 1 pixel.
        table.setColumnWidth(i + 1, table.widestText(i + 1, textWidth) + xx + 1);
    }
    table.renumber();
    table.setColumnWidth(0, kNumberingColumnWidth);
    return table;
}

} // namespace

void ExportWorkbook(const Table& table, const QString& fileName)
{
    try {
        WorkbookWriter book;
        book.setRangeValue(SheetAddress::blockFromA1(table.columnCount(), table.rowCount()),
                           [&table](int row, int column) { return table.cellUtf8(column, row); });
        book.saveAs(fileName);
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}

TableChange ImportWorkbook(Table& table, const QString& fileName, const Table::TextWidth& textWidth)
{
    // The contents tell the format, whatever the name says.
    const Worksheet sheet = XlsxReader::looksLikeZip(fileName)
                                ? XlsxReader::ReadActiveSheet(fileName)
                                : Workbook::open(fileName).activeSheet();
    // An address the size cannot be read from keeps the table's counts.
    const auto size = SheetAddress::importedSize(sheet.usedRangeAddress());
    const qint64 columns = size ? size->columns : table.columnCount();
    const qint64 rows = size ? size->rows : table.rowCount();
    if (!Table::fitsLimit(columns + 1, rows + 1))
        throw UserError(Table::tooLargeText(columns + 1, rows + 1));
    try {
        table = importedTable(table, sheet, int(columns), int(rows), textWidth);
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
    return TableChange::everything();
}
