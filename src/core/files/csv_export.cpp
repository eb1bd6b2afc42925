#include "core/files/csv_transfer.h"
#include "core/files/export_file.h"
#include "core/files/project_file_bytes.h"

#include <cstring>
#include <new>

namespace {

bool needsQuotes(QByteArrayView text, bool onlyField)
{
    if (text.isEmpty())
        return onlyField; // an empty line would read as no field at all
    for (const char byte : text)
        if (byte == ',' || byte == '"' || byte == ';' || byte == '\t' || byte == '\r' ||
            byte == '\n')
            return true;
    return false;
}

void appendField(ExportFile& out, QByteArrayView text, bool onlyField)
{
    if (!needsQuotes(text, onlyField)) {
        out.append(text);
        return;
    }
    // Room for the worst case: every byte a quote, doubled.
    char* at = out.reserve(2 * text.size() + 2);
    *at++ = '"';
    for (const char byte : text) {
        *at++ = byte;
        if (byte == '"')
            *at++ = '"';
    }
    *at++ = '"';
    out.advanceTo(at);
}

} // namespace

void ExportCsvFile(const Table& table, const QString& fileName, const FileProgress& progress)
{
    constexpr int kRowsBetweenReports = 4096;
    try {
        ExportFile out(fileName);
        // Always a byte-order mark, so that spreadsheets read the file as
        // UTF-8; the import takes exactly one off, so a first text that
        // starts with U+FEFF itself keeps it.
        out.append("\xEF\xBB\xBF");
        const int columns = table.columnCount();
        const bool onlyField = columns == 2;
        for (int r = 0; r < table.rowCount(); ++r) {
            if (progress && r % kRowsBetweenReports == 0)
                progress(r, table.rowCount());
            for (int c = 1; c < columns; ++c) {
                if (c > 1)
                    out.append(",");
                appendField(out, table.cellUtf8(c, r), onlyField);
            }
            out.append("\r\n");
        }
        out.commit();
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
