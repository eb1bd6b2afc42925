#include "core/files/project_file.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/project_file_bytes.h"
#include "core/files/project_file_lines.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using namespace ProjectFileBytes;

namespace {

// A file can ask for any counts; these bounds keep a damaged or hostile one
// from making the program try to allocate more than it could ever hold
// (16 bytes a cell: 800 MB at the cell limit).
// Widths are pixels; anything outside this range is not a width a view can show.
constexpr qint64 kMaxColumnWidth = 100'000;

struct Span
{
    const char* begin;
    const char* end;

    bool isEmpty() const { return begin == end; }
    const char* find(char ch) const
    {
        const void* hit = std::memchr(begin, ch, std::size_t(end - begin));
        return hit ? static_cast<const char*>(hit) : nullptr;
    }
};

// Leading blanks, an optional sign, then digits up to the first other
// character; no digits read as 0. Saturates instead of overflowing.
qint64 lenientNumber(Span field)
{
    const char* p = field.begin;
    while (p != field.end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != field.end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    constexpr qint64 kSaturation = qint64(1) << 40;
    qint64 value = 0;
    for (; p != field.end && *p >= '0' && *p <= '9'; ++p)
        value = std::min(value * 10 + (*p - '0'), kSaturation);
    return negative ? -value : value;
}

// Splits at the first comma. Without a comma the field before it is empty
// and the field after it is the whole text.
std::pair<Span, Span> splitAtComma(Span text)
{
    const char* comma = text.find(',');
    if (!comma)
        return {Span{text.begin, text.begin}, text};
    return {Span{text.begin, comma}, Span{comma + 1, text.end}};
}

// Whether a field starts with a number as lenientNumber reads it: blanks,
// an optional sign and at least one digit.
bool startsWithNumber(Span field)
{
    const char* p = field.begin;
    while (p != field.end && *p == ' ')
        ++p;
    if (p != field.end && (*p == '+' || *p == '-'))
        ++p;
    return p != field.end && *p >= '0' && *p <= '9';
}

// "C,R": a number, a comma, a number; whatever follows the digits of each
// is read leniently.
bool isDimensionLine(Span line)
{
    const char* comma = line.find(',');
    return comma && startsWithNumber({line.begin, comma}) &&
           startsWithNumber({comma + 1, line.end});
}

struct Dimensions
{
    qint64 columns;
    qint64 rows;
};

Dimensions readDimensions(Span line)
{
    const auto [columns, rows] = splitAtComma(line);
    // The table turns counts below 1 into 1.
    return {std::max<qint64>(lenientNumber(columns), 1), std::max<qint64>(lenientNumber(rows), 1)};
}

void checkDimensions(const Dimensions& size, const QString& fileName)
{
    if (Table::fitsLimit(size.columns, size.rows))
        return;
    throw UserError(QStringLiteral("File %1 asks for a table of %2 columns and %3 rows, "
                                   "which is too large to open")
                        .arg(fileName)
                        .arg(size.columns)
                        .arg(size.rows));
}

bool isWidthLine(Span line)
{
    return line.end - line.begin >= 2 && line.begin[0] == 'c' && line.begin[1] == 'w';
}

// "cw i,w": the index runs from the fourth character to the line's first comma.
void applyWidthLine(Table& table, Span line)
{
    const Span afterPrefix{std::min(line.begin + 3, line.end), line.end};
    qint64 index = 0;
    qint64 width = 0;
    if (const char* comma = line.find(',')) {
        index = lenientNumber({afterPrefix.begin, std::max(comma, afterPrefix.begin)});
        width = lenientNumber({comma + 1, line.end});
    } else {
        width = lenientNumber(afterPrefix);
    }
    if (index >= 0 && index < table.columnCount())
        table.setColumnWidth(int(index), int(std::clamp<qint64>(width, 0, kMaxColumnWidth)));
}

// Whether the text may hold a stored line break (09 or 08): nearly every
// text holds no byte that low, and then one pass replaces a search for each.
bool mayHoldStoredBreaks(Span text)
{
    return holdsByteBelow(QByteArrayView(text.begin, text.end), kStoredCr + 1);
}

// Stored bytes back to line breaks. The table holds one line a cell, so the
// text ends at the first CR (byte 09); byte 08 becomes LF.
void setDecodedCell(Table& table, int column, int row, Span text)
{
    if (!mayHoldStoredBreaks(text)) {
        table.setCellUtf8(column, row, QByteArrayView(text.begin, text.end));
        return;
    }
    if (const char* cr = text.find(kStoredCr))
        text.end = cr;
    if (!text.find(kStoredLf)) {
        table.setCellUtf8(column, row, QByteArrayView(text.begin, text.end));
        return;
    }
    QByteArray decoded(text.begin, text.end - text.begin);
    std::replace(decoded.begin(), decoded.end(), kStoredLf, '\n');
    table.setCellUtf8(column, row, decoded);
}

// Reads "digits," from `p` on: the number, and where its comma is; nullptr
// when the field is anything else (a blank, a sign, other characters, more
// digits than an int holds), which the lenient reading then handles.
const char* plainNumberField(const char* p, const char* end, qint64& number)
{
    const char* const start = p;
    number = 0;
    for (; p != end && *p >= '0' && *p <= '9' && p - start < 9; ++p)
        number = number * 10 + (*p - '0');
    return p != start && p != end && *p == ',' ? p : nullptr;
}

// What became of the lines that were not set in the table as they went by.
class LeftOverLines
{
public:
    // The first line numbers of unreadable lines that a message names.
    static constexpr int kNamedLines = 5;

    LeftOverLines(const Dimensions& declared, const QString& fileName)
        : m_grown(declared), m_fileName(fileName)
    {}

    // A cell line whose position is beyond the declared size: kept until
    // the table is enlarged at the end. Throws the too-large refusal when
    // holding it would take a table beyond the reader's limits.
    void keepOutside(qint64 column, qint64 row, Span text)
    {
        if (column >= m_grown.columns || row >= m_grown.rows) {
            m_grown = {std::max(m_grown.columns, column + 1), std::max(m_grown.rows, row + 1)};
            checkDimensions(m_grown, m_fileName);
        }
        m_outside.push_back({int(column), int(row), m_texts.size(), text.end - text.begin});
        m_texts.append(text.begin, text.end - text.begin);
    }

    void unreadable(qint64 lineNumber)
    {
        if (m_reading.firstUnreadableLines.size() < kNamedLines)
            m_reading.firstUnreadableLines << lineNumber;
        ++m_reading.unreadableLines;
    }

    // Enlarges the table to hold the cells outside its declared size and
    // sets them, in the order the file lists them.
    ProjectFileReading applyTo(Table& table)
    {
        if (!m_outside.empty()) {
            table.setColumnCount(int(std::max<qint64>(m_grown.columns, table.columnCount())));
            table.setRowCount(int(std::max<qint64>(m_grown.rows, table.rowCount())));
        }
        for (const Outside& cell : m_outside) {
            const char* begin = m_texts.constData() + cell.offset;
            setDecodedCell(table, cell.column, cell.row, {begin, begin + cell.size});
        }
        m_reading.cellsOutside = qint64(m_outside.size());
        return m_reading;
    }

private:
    struct Outside
    {
        int column;
        int row;
        qsizetype offset; // of its text in m_texts
        qsizetype size;
    };

    Dimensions m_grown;
    QString m_fileName;
    std::vector<Outside> m_outside;
    QByteArray m_texts;
    ProjectFileReading m_reading;
};

// "c,r,text": the text is everything after the second comma. A line whose
// column or row is no number cannot be placed anywhere (a merge's conflict
// markers, a stray line of text) and is left out; a cell beyond the
// declared size is kept for the table to grow.
void applyCellLine(Table& table, Span line, qint64 lineNumber, LeftOverLines& leftOver)
{
    // Nearly every line the program writes starts with two plain numbers.
    qint64 column = 0;
    qint64 row = 0;
    if (const char* columnComma = plainNumberField(line.begin, line.end, column))
        if (const char* rowComma = plainNumberField(columnComma + 1, line.end, row)) {
            const Span text{rowComma + 1, line.end};
            if (column < table.columnCount() && row < table.rowCount())
                setDecodedCell(table, int(column), int(row), text);
            else
                leftOver.keepOutside(column, row, text);
            return;
        }
    // A blank line holds nothing to lose.
    if (line.isEmpty())
        return;
    const auto [columnField, afterColumn] = splitAtComma(line);
    const auto [rowField, text] = splitAtComma(afterColumn);
    if (!startsWithNumber(columnField) || !startsWithNumber(rowField)) {
        leftOver.unreadable(lineNumber);
        return;
    }
    column = lenientNumber(columnField);
    row = lenientNumber(rowField);
    if (column < 0 || row < 0)
        leftOver.unreadable(lineNumber);
    else if (column < table.columnCount() && row < table.rowCount())
        setDecodedCell(table, int(column), int(row), text);
    else
        leftOver.keepOutside(column, row, text);
}

void setCounts(Table& table, const Dimensions& size)
{
    // Shrinking the rows first spares moving rows that are about to be dropped.
    if (size.rows < table.rowCount()) {
        table.setRowCount(int(size.rows));
        table.setColumnCount(int(size.columns));
    } else {
        table.setColumnCount(int(size.columns));
        table.setRowCount(int(size.rows));
    }
}

Span spanOf(QByteArrayView bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Reads into a copy of the table so that a failure leaves the original as
// it was; the copy keeps everything the file does not set (fixed counts,
// row heights, selection, unlisted texts). The table grows as the lines
// go by: the file is never held whole beside it.
ProjectFileReading readProjectFile(Table& target, QFile& file, const QString& fileName,
                                   const FileProgress& progress)
{
    ProjectFileLines lines(file);
    QByteArrayView bytes;
    // An empty file would open as an empty table that the next Save writes
    // over it: refused like any other file that is no project.
    if (!lines.next(bytes))
        throw NotAProjectFile();
    Span line = spanOf(bytes);
    // Anything else, a picture or a letter, would open as an empty table
    // that the next Save writes over the file.
    if (!isDimensionLine(line))
        throw NotAProjectFile();

    const Dimensions size = readDimensions(line);
    checkDimensions(size, fileName);
    Table table = target;
    setCounts(table, size);
    LeftOverLines leftOver(size, fileName);
    const qint64 total = file.size();
    qint64 reported = 0;
    qint64 lineNumber = 1;
    while (lines.next(bytes)) {
        ++lineNumber;
        line = spanOf(bytes);
        if (isWidthLine(line))
            applyWidthLine(table, line);
        else
            applyCellLine(table, line, lineNumber, leftOver);
        if (progress && lines.bytesRead() != reported) {
            reported = lines.bytesRead();
            progress(reported, total);
        }
    }
    ProjectFileReading reading = leftOver.applyTo(table);
    reading.cutShort = !lines.endedWithLineEnd();
    target = std::move(table);
    return reading;
}

} // namespace

ProjectFileReading LoadFromProjectFile(Table& table, const QString& fileName,
                                       const FileProgress& progress)
{
    // A device or pipe is no project file: reading it could run forever.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        throw UserError("File " + fileName + " not found");
    try {
        return readProjectFile(table, file, fileName, progress);
    } catch (const std::bad_alloc&) {
        throw outOfMemory(fileName);
    }
}
