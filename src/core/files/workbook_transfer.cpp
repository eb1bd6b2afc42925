#include "core/files/workbook_transfer.h"

#include "core/app/user_error.h"
#include "core/document/one_line_text.h"
#include "core/files/imported_table.h"
#include "core/files/project_file_bytes.h"
#include "core/files/sheet_address.h"
#include "core/files/workbook_reader.h"
#include "core/files/workbook_writer.h"
#include "core/files/xlsx_reader.h"

#include <algorithm>
#include <new>

namespace {

// A value's text as the table keeps it: its line breaks as CR LF, other
// control characters (TAB) as blanks, which the project file cannot carry.
CellText withLineBreaks(CellText&& text)
{
    if (!HoldsControlCharacter(text.bytes()))
        return std::move(text);
    QByteArray bytes = text.bytes().toByteArray();
    KeepLineBreaks(bytes);
    return CellText(bytes);
}

// The table the sheet gives: it keeps what the sheet does not set (the
// name row's height, the current cell), empty and sized to the sheet plus
// the numbering column, and the name row unless the sheet's first row is
// the name row (`firstRow`, the table row of the sheet's first row, is 0). The sheet's texts move
// into the table row by row, so a large sheet is never held twice, and only the cells that hold
// values are visited, so a sparse sheet costs no more than its table.
Table importedTable(const Table& old, Worksheet& sheet, int columns, int rows, int firstRow,
                    const FileProgress& progress)
{
    Table table = old.copyOfFirstRows(1);
    table.clearAllCells();
    table.setColumnCount(1);
    table.setColumnCount(columns + 1);
    table.setRowCount(rows + firstRow);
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
                row[std::size_t(cell->column) + 1] = withLineBreaks(std::move(cell->text));
        table.putRowCells(r + firstRow, std::move(row));
        row.assign(std::size_t(columns) + 1, CellText());
    }
    cells = {};
    table.renumber();
    if (progress)
        progress(1, 1);
    return table;
}

// An .xlsx as a CSV file is read: the sheet from A1 to its furthest cell,
// its first row the column names, and at least one data row and column.
Table tableWithNameRow(const Table& old, Worksheet& sheet, const QString& fileName,
                       const FileProgress& progress)
{
    const qint64 columns = std::max(sheet.columnsFromA1(), 1);
    const qint64 rows = std::max(sheet.rowsFromA1(), 2);
    if (!Table::fitsLimit(columns + 1, rows))
        throw UserError(Table::tooLargeText(columns + 1, rows));
    try {
        return importedTable(old, sheet, int(columns), int(rows), 0, progress);
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}

} // namespace

void ExportWorkbook(const Table& table, const QString& fileName, const FileProgress& progress)
{
    try {
        WorkbookWriter book;
        QByteArray withLf; // a text with line breaks, as workbooks keep them
        // Every cell is asked for twice: once to check it, once to keep it.
        // That is the first two thirds of the progress; building and
        // writing the file is the last.
        constexpr qint64 kCellsBetweenReports = 1 << 14;
        const qint64 asks = 2 * qint64(table.columnCount()) * table.rowCount();
        const qint64 total = asks + asks / 2;
        qint64 asked = 0;
        book.setRangeValue(SheetAddress::blockFromA1(table.columnCount(), table.rowCount()),
                           [&](int row, int column) {
                               if (progress && ++asked % kCellsBetweenReports == 0)
                                   progress(asked, total);
                               const QByteArrayView text = table.cellUtf8(column, row);
                               withLf = WithLfLineBreaks(text);
                               return withLf.isEmpty() ? text : QByteArrayView(withLf);
                           });
        WorkbookWriter::Progress saving;
        if (progress)
            saving = [&](qint64 done, qint64 steps) {
                progress(asks + (asks / 2) * done / std::max<qint64>(steps, 1), total);
            };
        book.saveAs(fileName, saving);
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
    const bool xlsx = XlsxReader::looksLikeZip(fileName);
    if (xlsx) {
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
    if (xlsx)
        return tableWithNameRow(old, sheet, fileName, progress);
    // An address the size cannot be read from keeps the table's counts.
    const auto size = SheetAddress::importedSize(sheet.usedRangeAddress());
    const qint64 columns = size ? size->columns : old.columnCount();
    const qint64 rows = size ? size->rows : old.rowCount();
    if (!Table::fitsLimit(columns + 1, rows + 1))
        throw UserError(Table::tooLargeText(columns + 1, rows + 1));
    try {
        return importedTable(old, sheet, int(columns), int(rows), 1, progress);
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
