#include "core/files/text_export.h"

#include "core/document/table.h"
#include "core/files/export_file.h"
#include "core/files/project_file_bytes.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// The text up to its first CR LF pair; an LF or CR alone stays in it.
QByteArrayView firstLine(QByteArrayView text)
{
    for (qsizetype at = 0; (at = text.indexOf('\r', at)) >= 0; ++at)
        if (at + 1 < text.size() && text[at + 1] == '\n')
            return text.first(at);
    return text;
}

// Characters (code points) of valid UTF-8: every byte but the continuation bytes.
qsizetype characterCount(QByteArrayView utf8)
{
    qsizetype count = 0;
    for (const char byte : utf8)
        count += (uchar(byte) & 0xC0) != 0x80;
    return count;
}

std::vector<qsizetype> columnWidths(const Table& table)
{
    std::vector<qsizetype> widths(std::size_t(table.columnCount()), 0);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c) {
            qsizetype& width = widths[std::size_t(c)];
            const QByteArrayView line = firstLine(table.cellUtf8(c, r));
            // A line can only be wider than the width found when it has more bytes.
            if (line.size() > width)
                width = std::max(width, characterCount(line));
        }
    return widths;
}

void writeRows(const Table& table, const std::vector<qsizetype>& widths, ExportFile& out)
{
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const QByteArrayView line = firstLine(table.cellUtf8(c, r));
            const qsizetype blanks = widths[std::size_t(c)] - characterCount(line) + 1;
            char* at = out.reserve(line.size() + blanks);
            std::memcpy(at, line.data(), std::size_t(line.size()));
            std::memset(at + line.size(), ' ', std::size_t(blanks));
            out.advanceTo(at + line.size() + blanks);
        }
        out.append("\r\n");
    }
}

} // namespace

void ExportTextFile(const Table& table, const QString& fileName)
{
    try {
        const std::vector<qsizetype> widths = columnWidths(table);
        ExportFile out(fileName);
        writeRows(table, widths, out);
        out.commit();
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
