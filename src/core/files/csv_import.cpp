#include "core/app/user_error.h"
#include "core/base/text_encoding.h"
#include "core/document/cell_text.h"
#include "core/document/one_line_text.h"
#include "core/files/csv_parser.h"
#include "core/files/csv_transfer.h"
#include "core/files/imported_table.h"
#include "core/files/project_file_bytes.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <new>

namespace {

constexpr qint64 kChunkSize = 1 << 20;
constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";

// Runs the file's bytes through a parser, a chunk at a time, so that only
// one record is held however large the file is.
class CsvFile
{
public:
    explicit CsvFile(const QString& fileName) : m_fileName(fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw UserError(
                QStringLiteral("Cannot open file %1: %2").arg(fileName, file.errorString()));
        const QByteArray start = file.read(kChunkSize);
        m_hasMark = start.startsWith(kUtf8Mark);
        m_delimiter = CsvParser::detectDelimiter(
            QByteArrayView(start).sliced(m_hasMark ? kUtf8Mark.size() : 0));
    }

    bool hasUtf8Mark() const { return m_hasMark; }

    // Reading the file is pass `pass` of `passes`, each the whole file long,
    // for what `progress` hears.
    void parse(CsvParser::Sink& sink, const FileProgress& progress = {}, int pass = 0,
               int passes = 1) const
    {
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw UserError(
                QStringLiteral("Cannot open file %1: %2").arg(m_fileName, file.errorString()));
        CsvParser parser(m_delimiter);
        QByteArray chunk(kChunkSize, Qt::Uninitialized);
        bool first = true;
        try {
            for (;;) {
                const qint64 got = file.read(chunk.data(), kChunkSize);
                if (got < 0)
                    throw UserError(QStringLiteral("Cannot read file %1: %2")
                                        .arg(m_fileName, file.errorString()));
                if (got == 0)
                    break;
                if (progress)
                    progress(pass * file.size() + file.pos(), passes * file.size());
                QByteArrayView bytes(chunk.constData(), got);
                if (first && m_hasMark)
                    bytes = bytes.sliced(kUtf8Mark.size());
                first = false;
                parser.feed(bytes, sink);
            }
            parser.finish(sink);
        } catch (const CsvParser::RecordTooLong& tooLong) {
            throw UserError(QStringLiteral("Line %1 of %2 starts a record longer than %3 MB; "
                                           "the file is no CSV file or a quote is not closed")
                                .arg(tooLong.line)
                                .arg(m_fileName)
                                .arg(CsvParser::kMaxRecordBytes >> 20));
        }
    }

private:
    QString m_fileName;
    bool m_hasMark = false;
    char m_delimiter = ',';
};

// The first pass: the table's size, and whether every field is UTF-8.
class CsvShape : public CsvParser::Sink
{
public:
    void field(QByteArray& bytes) override
    {
        ++m_fields;
        if (m_utf8 && !TextEncoding::isValidUtf8(bytes))
            m_utf8 = false;
    }
    void endRecord() override
    {
        m_widest = std::max(m_widest, m_fields);
        m_fields = 0;
        ++m_records;
    }

    qint64 records() const { return m_records; }
    qint64 widest() const { return m_widest; }
    bool utf8() const { return m_utf8; }

private:
    qint64 m_fields = 0;
    qint64 m_widest = 0;
    qint64 m_records = 0;
    bool m_utf8 = true;
};

// The second pass: each field into its cell, as UTF-8.
class CsvCells : public CsvParser::Sink
{
public:
    CsvCells(Table& table, bool utf8) : m_table(table), m_utf8(utf8) {}

    void field(QByteArray& bytes) override
    {
        // A file that grew since the first pass keeps to the table's size.
        if (!bytes.isEmpty() && m_table.isValidCell(m_column + 1, m_row)) {
            if (m_utf8 && TextEncoding::isValidUtf8(bytes)) {
                // The usual case: the field's bytes go into the cell as they
                // are, and the parser keeps its buffer for the next field.
                KeepLineBreaks(bytes);
                m_table.setCellUtf8(m_column + 1, m_row, bytes);
            } else {
                // Invalid UTF-8 only comes with a byte-order mark.
                QByteArray text =
                    m_utf8 ? Utf8CellText(bytes).toUtf8() : TextEncoding::windows1252ToUtf8(bytes);
                KeepLineBreaks(text);
                m_table.setCellUtf8(m_column + 1, m_row, text);
            }
        }
        ++m_column;
    }
    void endRecord() override
    {
        m_column = 0;
        ++m_row;
    }

private:
    Table& m_table;
    bool m_utf8;
    int m_column = 0;
    int m_row = 0;
};

Table emptyTable(const Table& old, int columns, int rows)
{
    Table table;
    table.setUniformRowHeight(old.uniformRowHeight());
    table.setColumnCount(columns);
    table.setRowCount(rows);
    table.setFixedColumns(1);
    table.setFixedRows(1);
    return table;
}

} // namespace

Table ReadCsvFile(const Table& old, const QString& fileName, const FileProgress& progress)
{
    if (!QFile::exists(fileName))
        throw UserError("File " + fileName + " not found");
    const CsvFile file(fileName);
    CsvShape shape;
    file.parse(shape, progress, 0, 2);
    // The name row and at least one data row and data column.
    const qint64 columns = std::max<qint64>(shape.widest(), 1) + 1;
    const qint64 rows = std::max<qint64>(shape.records(), 2);
    if (!Table::fitsLimit(columns, rows))
        throw UserError(Table::tooLargeText(columns, rows));
    try {
        Table imported = emptyTable(old, int(columns), int(rows));
        CsvCells cells(imported, shape.utf8() || file.hasUtf8Mark());
        file.parse(cells, progress, 1, 2);
        imported.renumber();
        return imported;
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
