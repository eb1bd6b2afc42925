#include "core/files/text_export.h"

#include "core/document/table.h"
#include "core/files/export_file.h"
#include "core/files/project_file_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

struct TextPart
{
    qsizetype bytes = 0;
    qsizetype characters = 0;
};

constexpr std::uint64_t kOnes = 0x0101010101010101;

bool hasCr(std::uint64_t word)
{
    const std::uint64_t cr = word ^ (kOnes * '\r');
    return ((cr - kOnes) & ~cr & (kOnes * 0x80)) != 0;
}

// A continuation byte is 10xxxxxx: one bit for each, summed by the
// multiplication into the top byte.
qsizetype continuationBytes(std::uint64_t word)
{
    return qsizetype((((word >> 7) & ~(word >> 6) & kOnes) * kOnes) >> 56);
}

// Where a cell's text ends for the export: its first line, which sizes
// the column, ends at the first CR; the text written ends at the first
// CR LF pair (an LF or CR alone stays in it).
enum class LineEnd
{
    Cr,
    CrLf
};

// The part of a text up to its end, in bytes and in characters (code
// points of the UTF-8 text). This runs twice for every cell, so it looks
// at eight bytes at a time while there is no CR; the last few bytes are
// the tail of the last eight.
TextPart textUpTo(QByteArrayView text, LineEnd end)
{
    const char* p = text.data();
    const qsizetype size = text.size();
    qsizetype at = 0;
    qsizetype continuation = 0;
    std::uint64_t word;
    for (; at + 8 <= size; at += 8) {
        std::memcpy(&word, p + at, 8);
        if (hasCr(word))
            break;
        continuation += continuationBytes(word);
    }
    if (at == size)
        return {size, size - continuation};
    if (at > 0 && at + 8 > size) {
        std::memcpy(&word, p + size - 8, 8);
        word >>= 8 * (8 - (size - at)); // drop the bytes already counted
        if (!hasCr(word))
            return {size, size - continuation - continuationBytes(word)};
    }
    for (; at < size; ++at) {
        if (p[at] == '\r' && (end == LineEnd::Cr || (at + 1 < size && p[at + 1] == '\n')))
            return {at, at - continuation};
        continuation += (uchar(p[at]) & 0xC0) == 0x80;
    }
    return {size, size - continuation};
}

constexpr int kRowsBetweenReports = 4096;

// Measuring the columns is the first half of the work, writing the second.
std::vector<qsizetype> columnWidths(const Table& table, const FileProgress& progress)
{
    std::vector<qsizetype> widths(std::size_t(table.columnCount()), 0);
    for (int r = 0; r < table.rowCount(); ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(r, 2 * qint64(table.rowCount()));
        for (int c = 0; c < table.columnCount(); ++c) {
            qsizetype& width = widths[std::size_t(c)];
            width = std::max(width, textUpTo(table.cellUtf8(c, r), LineEnd::Cr).characters);
        }
    }
    return widths;
}

void writeRows(const Table& table, const std::vector<qsizetype>& widths, ExportFile& out,
               const FileProgress& progress)
{
    for (int r = 0; r < table.rowCount(); ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(table.rowCount() + qint64(r), 2 * qint64(table.rowCount()));
        for (int c = 0; c < table.columnCount(); ++c) {
            const QByteArrayView text = table.cellUtf8(c, r);
            const TextPart line = textUpTo(text, LineEnd::CrLf);
            const qsizetype blanks =
                std::max<qsizetype>(widths[std::size_t(c)] - line.characters + 1, 0);
            char* at = out.reserve(line.bytes + blanks);
            std::memcpy(at, text.data(), std::size_t(line.bytes));
            std::memset(at + line.bytes, ' ', std::size_t(blanks));
            out.advanceTo(at + line.bytes + blanks);
        }
        out.append("\r\n");
    }
}

} // namespace

void ExportTextFile(const Table& table, const QString& fileName, const FileProgress& progress)
{
    try {
        const std::vector<qsizetype> widths = columnWidths(table, progress);
        ExportFile out(fileName);
        writeRows(table, widths, out, progress);
        out.commit();
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
