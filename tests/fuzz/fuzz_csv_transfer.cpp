// The CSV import on any bytes, and our own export read back. The first byte
// chooses: even, the bytes are a file to import (no crash, a message or a
// table); odd, they are tab- and line-separated cell texts that the export
// writes and the import must give back identically.
#include "fuzz_support.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/csv_transfer.h"

namespace {

int width(const QString& text)
{
    return int(text.size());
}

void importBytes(const uint8_t* data, size_t size)
{
    const QString path = ScratchFile("input.csv", data, size);
    Table table;
    try {
        ImportCsvFile(table, path, width);
    } catch (const UserError&) {
    }
}

// An import gives one line of text without control characters, so the
// texts written hold none.
QString withoutControls(QString text)
{
    for (QChar& ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char(' ');
    return text;
}

// Row 0 names the columns, column 0 numbers the rows (the export leaves it
// out and the import numbers the rows again). A table has a row below its
// names, as an import of names alone gives one.
Table tableOf(const QStringList& rows)
{
    Table table;
    table.setRowCount(std::max(2, int(rows.size())));
    int columns = 2;
    for (const QString& row : rows)
        columns = std::max(columns, int(std::min<qsizetype>(row.count(QLatin1Char('\t')) + 2, 50)));
    table.setColumnCount(columns);
    for (int r = 1; r < table.rowCount(); ++r)
        table.setCell(0, r, QString::number(r));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('\t'));
        for (int c = 1; c < columns && c - 1 < cells.size(); ++c)
            table.setCell(c, r, withoutControls(cells[c - 1]));
    }
    return table;
}

void roundTrip(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const Table written = tableOf(text.split(QLatin1Char('\n')).mid(0, 300));
    const QString path = ScratchFile("written.csv", nullptr, 0);
    ExportCsvFile(written, path);
    Table read;
    ImportCsvFile(read, path, width);
    if (read.rowCount() != written.rowCount() || read.columnCount() != written.columnCount())
        PropertyFailed("the table read back has another size");
    for (int r = 0; r < written.rowCount(); ++r)
        for (int c = 0; c < written.columnCount(); ++c)
            if (read.cell(c, r) != written.cell(c, r))
                PropertyFailed("a written cell reads back different");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        importBytes(data + 1, size - 1);
    else
        roundTrip(data + 1, size - 1);
    return 0;
}
