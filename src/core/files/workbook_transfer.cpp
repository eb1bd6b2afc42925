#include "core/files/workbook_transfer.h"

#include "core/app/user_error.h"
#include "core/document/one_line_text.h"
#include "core/files/imported_table.h"
#include "core/files/project_file_bytes.h"
#include "core/files/sheet_address.h"
#include "core/files/workbook_reader.h"
#include "core/files/workbook_writer.h"
#include "core/files/xlsx_reader.h"

#include <new>

namespace {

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

// The table the sheet gives: it keeps what the sheet does not set (the
// name row's height, the current cell), empty and sized to the sheet plus
// the name row and numbering column. The sheet's texts move into the
// table row by row, so a large sheet is never held twice, and only the
// cells that hold values are visited, so a sparse sheet costs no more
// than its table.
Table importedTable(const Table& old, Worksheet& sheet, int columns, int rows,
                    const FileProgress& progress)
{
    Table table = old.copyOfFirstRows(1);
    table.clearAllCells();
    table.setColumnCount(1);
    table.setColumnCount(columns + 1);
    table.setRowCount(rows + 1);
    table.setFixedColumns(1);
    table.setFixedRows(1);

    constexpr int kRowsBetweenReports = 4096;
    std::vector<Worksheet::Cell> cells = sheet.takeCells();
    std::vector<CellText> row(std::size_t(columns) + 1);
    for (auto cell = cells.begin(); cell != cells.end() && cell->row < rows;) {
        const int r = cell->row;
        if (progress && r % kRowsBetweenReports == 0)
            progress(rows + r, 2 * qint64(rows));
        for (; cell != cells.end() && cell->row == r; ++cell)
            if (cell->column < columns)
                row[std::size_t(cell->column) + 1] = oneLine(std::move(cell->text));
        table.putRowCells(r + 1, std::move(row));
        row.assign(std::size_t(columns) + 1, CellText());
    }
    cells = {};
    table.renumber();
    if (progress)
        progress(1, 1);
    return table;
}

} // namespace

void ExportWorkbook(const Table& table, const QString& fileName, const FileProgress& progress)
{
    try {
        WorkbookWriter book;
        // Every cell is asked for twice: once to check it, once to keep it.
        constexpr qint64 kCellsBetweenReports = 1 << 16;
        const qint64 asks = 2 * qint64(table.columnCount()) * table.rowCount();
        qint64 asked = 0;
        book.setRangeValue(SheetAddress::blockFromA1(table.columnCount(), table.rowCount()),
                           [&](int row, int column) {
                               if (progress && ++asked % kCellsBetweenReports == 0)
                                   progress(asked, asks);
                               return table.cellUtf8(column, row);
                           });
        book.saveAs(fileName);
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}

Table ReadWorkbook(const Table& old, const QString& fileName, const FileProgress& progress)
{
    // The first half of the progress is reading the sheet, the second
    // putting its rows in the table. An .xlsx tells no total while its
    // parts are read: it reports 0 % then, so that a Cancel still stops it.
    if (progress)
        progress(0, 2);
    // The contents tell the format, whatever the name says.
    Worksheet sheet;
    if (XlsxReader::looksLikeZip(fileName)) {
        sheet = XlsxReader::ReadActiveSheet(fileName, [&progress] {
            if (progress)
                progress(0, 2);
        });
    } else {
        sheet = Workbook::open(fileName, [&progress](qint64 done, qint64 total) {
                    if (progress)
                        progress(done, 2 * total);
                }).activeSheet();
    }
    // An address the size cannot be read from keeps the table's counts.
    const auto size = SheetAddress::importedSize(sheet.usedRangeAddress());
    const qint64 columns = size ? size->columns : old.columnCount();
    const qint64 rows = size ? size->rows : old.rowCount();
    if (!Table::fitsLimit(columns + 1, rows + 1))
        throw UserError(Table::tooLargeText(columns + 1, rows + 1));
    try {
        return importedTable(old, sheet, int(columns), int(rows), progress);
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
