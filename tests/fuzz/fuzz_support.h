#pragma once

// What the fuzz targets share: a scratch file per process for readers that
// take a file name, and a failed property that libFuzzer reports as a crash.

#include "core/app/user_error.h"
#include "core/document/table.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// A file of this process under /dev/shm (memory, so a run never wears a
// disk), holding `size` bytes of `data`.
inline QString ScratchFile(const char* name, const uint8_t* data, size_t size)
{
    const QString path = QStringLiteral("/dev/shm/quellary-fuzz-%1-%2")
                             .arg(::getpid())
                             .arg(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// A property the target checks does not hold: stop with the reason.
[[noreturn]] inline void PropertyFailed(const char* what)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

// Every character one pixel wide: the readers size columns by text width.
inline int CharacterCount(const QString& text)
{
    return int(text.size());
}

// An import keeps no control characters but line breaks (as CR LF), so
// texts written for a round trip hold none.
inline QString WithoutControls(QString text)
{
    for (QChar& ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char(' ');
    return text;
}

// Tab- and line-separated cell texts from the input as a table (at most 300
// rows and 50 columns, texts at most `maxText` long), starting at column
// `firstColumn`; the table is at least `minRows` x `firstColumn + 1`.
inline Table TabSeparatedTable(const uint8_t* data, size_t size, int firstColumn, int minRows,
                               qsizetype maxText)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList rows = text.split(QLatin1Char('\n')).mid(0, 300);
    Table table;
    table.setRowCount(std::max(minRows, int(rows.size())));
    int columns = firstColumn + 1;
    for (const QString& row : rows)
        columns = std::max(
            columns, firstColumn + int(std::min<qsizetype>(row.count(QLatin1Char('\t')) + 1, 50)));
    table.setColumnCount(columns);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('\t'));
        for (int c = firstColumn; c < columns && c - firstColumn < cells.size(); ++c)
            table.setCell(c, r, WithoutControls(cells[c - firstColumn]).left(maxText));
    }
    return table;
}

// An .xls import puts sheet cell (c, r) into table cell (c + 1, r + 1);
// an empty far edge may fall outside the used range.
inline void CheckWorkbookReadBack(const Table& written, const Table& read)
{
    for (int r = 0; r < written.rowCount(); ++r)
        for (int c = 0; c < written.columnCount(); ++c) {
            const bool inRange = c + 1 < read.columnCount() && r + 1 < read.rowCount();
            const QString back = inRange ? read.cell(c + 1, r + 1) : QString();
            if (back != written.cell(c, r))
                PropertyFailed("a written cell reads back different");
        }
}

// An import of the bytes as a file of that name into a fresh table: no
// crash; a refusal with a message is fine.
inline void ImportBytes(const char* name, const uint8_t* data, size_t size,
                        const std::function<void(Table&, const QString&)>& import)
{
    const QString path = ScratchFile(name, data, size);
    Table table;
    try {
        import(table, path);
    } catch (const UserError&) {
    }
}

// The first byte chooses what the rest is: even, a file to import; odd,
// texts for a round trip.
inline int ImportOrRoundTrip(const uint8_t* data, size_t size,
                             void (*importBytes)(const uint8_t*, size_t),
                             void (*roundTrip)(const uint8_t*, size_t))
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        importBytes(data + 1, size - 1);
    else
        roundTrip(data + 1, size - 1);
    return 0;
}
