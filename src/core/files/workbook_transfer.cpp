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

// A value's text as one line: control characters (line breaks, TAB) turn
// into blanks, as the table holds one line a cell and its file cannot
// carry them.
CellText oneLine(CellText&& text)
{
    if (!HoldsControlCharacter(text.bytes()))
        return std::move(text);
    QByteArray bytes = text.bytes().toByteArray();
    BlankControlBytes(bytes);
    return CellText(bytes);
}

// The table the sheet gives: a copy of the old one keeps what the sheet does
// not set (row heights, selection), emptied and sized to the sheet plus
// the name row and numbering column. The sheet's texts move into the
// table row by row, so a large sheet is never held twice, and only the
// cells that hold values are visited, so a sparse sheet costs no more
// than its table.
Table importedTable(const Table& old, Worksheet& sheet, int columns, int rows,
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

    std::vector<Worksheet::Cell> cells = sheet.takeCells();
    std::vector<CellText> row(std::size_t(columns) + 1);
    for (auto cell = cells.begin(); cell != cells.end() && cell->row < rows;) {
        const int r = cell->row;
        for (; cell != cells.end() && cell->row == r; ++cell)
            if (cell->column < columns)
                row[std::size_t(cell->column) + 1] = oneLine(std::move(cell->text));
        table.putRowCells(r + 1, std::move(row));
        row.assign(std::size_t(columns) + 1, CellText());
    }
    cells = {};

    // The name row is empty here, so the widest text is the data's: each
    // column gets it + "xx" + 1 pixel.
    const int xx = textWidth(QStringLiteral("xx"));
    for (int c = 1; c <= columns; ++c)
        table.setColumnWidth(c, table.widestText(c, textWidth) + xx + 1);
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
    Worksheet sheet = XlsxReader::looksLikeZip(fileName) ? XlsxReader::ReadActiveSheet(fileName)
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
