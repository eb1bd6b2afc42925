// The .xlsx reader on any bytes, and our own writer's output read back. The
// first byte chooses: even, the bytes are a workbook to import (no crash, a
// message or a table); odd, they are tab- and line-separated cell texts that
// the writer stores and the reader must give back identically.
#include "fuzz_support.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"

namespace {

int width(const QString& text)
{
    return int(text.size());
}

void importBytes(const uint8_t* data, size_t size)
{
    const QString path = ScratchFile("input.xlsx", data, size);
    Table table;
    try {
        ImportWorkbook(table, path, width);
    } catch (const UserError&) {
    }
}

// Control characters become blanks on import, so the texts written hold none.
QString withoutControls(QString text)
{
    for (QChar& ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char(' ');
    return text;
}

void roundTrip(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList rows = text.split(QLatin1Char('\n')).mid(0, 300);
    Table written;
    written.setRowCount(int(rows.size()));
    int columns = 1;
    for (const QString& row : rows)
        columns = std::max(columns, int(std::min<qsizetype>(row.count(QLatin1Char('\t')) + 1, 50)));
    written.setColumnCount(columns);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('\t'));
        for (int c = 0; c < columns && c < cells.size(); ++c)
            written.setCell(c, r, withoutControls(cells[c]).left(XlsxWriter::kMaxTextLength));
    }
    const QString path = ScratchFile("written.xlsx", nullptr, 0);
    XlsxWriter::ExportXlsxWorkbook(written, path);
    Table read;
    ImportWorkbook(read, path, width);
    // Sheet cell (c, r) comes back as table cell (c + 1, r + 1); an empty
    // far edge may fall outside the used range.
    for (int r = 0; r < written.rowCount(); ++r)
        for (int c = 0; c < written.columnCount(); ++c) {
            const bool inRange = c + 1 < read.columnCount() && r + 1 < read.rowCount();
            const QString back = inRange ? read.cell(c + 1, r + 1) : QString();
            if (back != written.cell(c, r))
                PropertyFailed("a written cell reads back different");
        }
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
