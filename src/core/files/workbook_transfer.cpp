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
// the numbering column, and plus the name row unless the sheet's first row
// is the name row (`firstRow`, the table row of the sheet's first row, is
// 0). The sheet's texts move into the table row by row, so a large sheet is
// never held twice, and only the cells that hold values are visited, so a
// sparse sheet costs no more than its table.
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
    qint64 columns = 0;
    qint64 rows = 0;
    int firstRow = 1; // the table row of the sheet's first row
    if (XlsxReader::looksLikeZip(fileName)) {
        sheet = XlsxReader::ReadActiveSheet(fileName, [&progress] {
            if (progress)
                progress(0, 2);
        });
        // As a CSV file is read: from A1 to the furthest cell, the first
        // row the column names, at least one data row and column.
        columns = std::max(sheet.columnsFromA1(), 1);
        rows = std::max(sheet.rowsFromA1(), 2);
        firstRow = 0;
    } else {
        sheet = Workbook::open(fileName, [&progress](qint64 done, qint64 total) {
                    if (progress)
                        progress(done, 2 * total);
                }).activeSheet();
        // An address the size cannot be read from keeps the table's counts.
        const auto size = SheetAddress::importedSize(sheet.usedRangeAddress());
        columns = size ? size->columns : old.columnCount();
        rows = size ? size->rows : old.rowCount();
    }
    if (!Table::fitsLimit(columns + 1, rows + firstRow))
        throw UserError(Table::tooLargeText(columns + 1, rows + firstRow));
    try {
        return importedTable(old, sheet, int(columns), int(rows), firstRow, progress);
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
