/*
 * Builds an Excel 97-2003 workbook in memory from UTF-8 texts and saves it as one file.
 * setRangeValue checks the texts, stores each distinct one once in encoded form and keeps only its
 * index per cell. saveAs then has globalsStream write the workbook-wide records and the shared
 * strings, and sheetStream the cells that refer to them by index. workbookStream joins the two and
 * fills in where the sheet begins, which is known only after the globals are built. The result is
 * wrapped in a compound file and written through a QSaveFile, so an exception on the way leaves
 * the target as it was.
 */
#include "core/files/workbook_writer.h"

#include "core/app/user_error.h"
#include "core/document/cell_text.h"
#include "core/files/biff_records.h"
#include "core/files/compound_file.h"
#include "core/files/sheet_address.h"

#include <QSaveFile>

#include <algorithm>

using namespace Biff;

namespace {

// Excel keeps a workbook stream of less than 4096 bytes in the compound
// file's small-block area, which some readers do not expect.
constexpr qsizetype kMinStreamSize = 4096;
// sheetStream alternates between the Row records of up to this many rows and the cells of those
// same rows.
constexpr int kRowsPerBlock = 32;
// The position of the cell format among the Xf records: globalsStream writes fifteen style formats
// first, indices 0 to 14. Another Xf record ahead of it would shift this number.
constexpr quint16 kCellXf = 15;

// Little-endian fields of one record's data.
class Fields
{
public:
    Fields& u8(quint8 value)
    {
        m_bytes.append(char(value));
        return *this;
    }
    // The low byte goes first, whatever the machine's own byte order: 0x1234 is stored as 34 12.
    // u32 builds on this with the low half first.
    Fields& u16(quint16 value) { return u8(quint8(value)).u8(quint8(value >> 8)); }
    Fields& u32(quint32 value) { return u16(quint16(value)).u16(quint16(value >> 16)); }
    Fields& bytes(QByteArrayView bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // An 8-bit count, option flags 0, the Latin-1 characters.
    Fields& shortLatin1(const QByteArray& text)
    {
        // The count has eight bits, so a text of more than 255 bytes would get a wrong count; the
        // callers pass short constants.
        return u8(quint8(text.size())).u8(0).bytes(text);
    }
    const QByteArray& data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Puts a record behind a header of four bytes, the id and the data's length. The length field has
// 16 bits and nothing is split here, so the caller keeps the data within the record limit;
// SharedStringTable does its own splitting. Code that works out positions inside a record counts
// on these four bytes.
void appendRecord(QByteArray& stream, quint16 id, QByteArrayView data)
{
    Fields header;
    header.u16(id).u16(quint16(data.size()));
    stream.append(header.data());
    stream.append(data);
}

QByteArray bof(quint16 type)
{
    Fields f;
    f.u16(kBiff8Version).u16(type).u16(0x0DBB).u16(0x07CC).u32(0x00000001).u32(0x00000006);
    return f.data();
}

QByteArray writeAccess()
{
    Fields f;
    const QByteArray user = "Quellary";
    f.u16(quint16(user.size())).u8(0).bytes(user);
    // Blanks fill the record up to its fixed 112 bytes: two for the count, one for the flags and
    // eight for the name make 11, so 101 blanks follow. A longer name must still fit into the 109
    // bytes after count and flags.
    return f.data() + QByteArray(112 - f.data().size(), ' ');
}

QByteArray window1()
{
    Fields f;
    f.u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600);
    return f.data();
}

QByteArray font()
{
    Fields f;
    f.u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0).shortLatin1("Arial");
    return f.data();
}

// The fifteen style formats Excel expects before the cell formats, and one
// cell format (index 15) for every cell: font 0, the General number format.
QByteArray xf(bool style, bool builtInStyle)
{
    Fields f;
    f.u16(0).u16(0).u16(style ? 0xFFF5 : 0x0001).u8(0x20).u8(0).u8(0);
    f.u8(builtInStyle ? 0xF4 : 0x00).u32(0).u32(0).u16(0x20C0);
    return f.data();
}

QByteArray normalStyle()
{
    Fields f;
    f.u16(0x8000).u8(0).u8(0xFF);
    return f.data();
}

// The offset has to stay the first field, because workbookStream later overwrites the four bytes
// right after this record's header.
QByteArray boundSheet(quint32 offset)
{
    Fields f;
    f.u32(offset).u8(0).u8(0).shortLatin1("Sheet1");
    return f.data();
}

QByteArray window2()
{
    Fields f;
    f.u16(0x06B6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0);
    return f.data();
}

// The shared-string table: SST and CONTINUE records of at most
// kMaxRecordData bytes, and the EXTSST index of where every dsst-th string
// starts. A string's count and flags never part; when its characters do,
// the next record starts with the flags byte again.
class SharedStringTable
{
public:
    // The two counts open the SST record, so they wait in m_record for the first strings to join
    // them. The bucket size is rounded up so that no more than 128 buckets arise: 2000 strings
    // give (2000 + 127) / 128 = 16 per bucket and 125 buckets. Up to 1024 strings the minimum of 8
    // applies.
    SharedStringTable(QByteArray& stream, quint32 references, quint32 unique)
        : m_stream(stream), m_unique(unique),
          m_stringsPerBucket(std::max<quint32>(8, (unique + 127) / 128))
    {
        Fields head;
        head.u32(references).u32(unique);
        m_record = head.data();
    }

    // Takes the strings in index order, because cells refer to them by their position in the
    // table. The text must come from encodeString: its first three bytes are the count and the
    // flags.
    void add(QByteArrayView encoded, quint32 index)
    {
        const bool wide = encoded[2] & 0x01;
        const qsizetype characterSize = wide ? 2 : 1;
        // Starts a new record unless count, flags and at least one character still fit. With three
        // bytes left, the string's header would otherwise end the record without any character
        // behind it.
        if (m_record.size() + 3 + characterSize > kMaxRecordData)
            flush();
        // This follows the possible flush, or the position would point into the record before. The
        // pending record is not in the stream yet, so its coming header is added as 4: the first
        // string, behind the 8 bytes of counts, lies 12 bytes after the record's start.
        if (index % m_stringsPerBucket == 0)
            m_buckets.push_back({m_stream.size() + 4 + m_record.size(), 4 + m_record.size()});
        m_record.append(encoded.first(3));
        QByteArrayView characters = encoded.sliced(3);
        while (!characters.isEmpty()) {
            // The division rounds down, so a 16-bit character is never cut in half; one byte of
            // the record may stay unused instead.
            const qsizetype room = (kMaxRecordData - m_record.size()) / characterSize;
            if (room == 0) {
                flush();
                // The flags byte repeats the width of the whole string, as a string does not
                // change its width between records. It takes up room itself, which the next turn
                // of the loop allows for.
                m_record.append(char(wide ? 0x01 : 0x00));
                continue;
            }
            const qsizetype take = std::min(room, characters.size() / characterSize);
            m_record.append(characters.first(take * characterSize));
            characters = characters.sliced(take * characterSize);
        }
    }

    void finish()
    {
        // The last strings must be out before the index record, since a CONTINUE record has to
        // follow the record it continues. Without any string this still writes an SST that holds
        // just the two counts.
        flush();
        Fields ext;
        ext.u16(quint16(m_stringsPerBucket));
        // The positions count from the start of the workbook stream, which holds only because the
        // globals come first in it. Eight bytes for each of at most 128 buckets, plus two, keep
        // the index within one record.
        for (const auto& [position, offsetInRecord] : m_buckets)
            ext.u32(quint32(position)).u16(quint16(offsetInRecord)).u16(0);
        appendRecord(m_stream, RecordId::ExtSst, ext.data());
    }

private:
    void flush()
    {
        // Only the first record is an SST; whatever is flushed later continues it.
        appendRecord(m_stream, m_first ? RecordId::Sst : RecordId::Continue, m_record);
        m_first = false;
        m_record.clear();
    }

    QByteArray& m_stream;
    quint32 m_unique;
    quint32 m_stringsPerBucket;
    QByteArray m_record;
    bool m_first = true;
    std::vector<std::pair<qsizetype, qsizetype>> m_buckets;
};

// The length of a text in UTF-16 units, the unit of a cell's limit.
qsizetype utf16Length(QByteArrayView utf8)
{
    // UTF-8 never takes fewer bytes than UTF-16 units.
    if (utf8.size() <= WorkbookWriter::kMaxTextLength)
        return utf8.size();
    // Only a text with more bytes than the limit is converted and counted exactly: 20000 times "é"
    // is 40000 bytes but 20000 units, and fits. The early return above gives the byte count, an
    // upper bound that is good enough for comparing with the limit but is not the length.
    return Utf8CellText(utf8).size();
}

bool isAscii(QByteArrayView bytes)
{
    // char may be signed, and bytes from 0x80 up would then compare as negative and pass for
    // ASCII.
    return std::all_of(bytes.begin(), bytes.end(), [](char ch) { return uchar(ch) < 0x80; });
}

// A string as the shared-string table holds it: a 16-bit count of
// characters, the flags (bit 0: 16-bit characters), the characters. Texts
// within Latin-1 take one byte per character.
QByteArray encodeString(QByteArrayView utf8)
{
    // ASCII bytes are the same in UTF-8 and Latin-1, so they are taken over without conversion:
    // "Ab" becomes 02 00 00 41 62.
    if (isAscii(utf8)) {
        Fields head;
        head.u16(quint16(utf8.size())).u8(0);
        return head.data() + utf8.toByteArray();
    }
    const QString text = Utf8CellText(utf8);
    // One character above 0xFF makes the whole string wide. "é" is stored as 01 00 00 E9, "€" as
    // 01 00 01 AC 20. The 16-bit count suffices because setRangeValue has refused longer texts
    // before.
    const bool wide =
        std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() > 0xFF; });
    Fields f;
    f.u16(quint16(text.size())).u8(wide ? 1 : 0);
    for (const QChar ch : text) {
        if (wide)
            f.u16(ch.unicode());
        else
            f.u8(quint8(ch.unicode()));
    }
    return f.data();
}

} // namespace

QString WorkbookWriter::tooLargeText(qint64 columns, qint64 rows)
{
    return QStringLiteral("A table of %1 columns and %2 rows does not fit on an Excel "
                          "worksheet; it holds at most %3 columns and %4 rows")
        .arg(columns)
        .arg(rows)
        .arg(kMaxColumns)
        .arg(kMaxRows);
}

// Asks for each text twice, once to check and once to store it, so the callback must give the same
// answer both times. A text that is overwritten later keeps its place in the shared strings,
// because the indices of the others must not move.
void WorkbookWriter::setRangeValue(const QString& address, const RangeTexts& texts)
{
    const auto range = SheetAddress::parseRange(address);
    if (!range)
        throw UserError(QStringLiteral("%1 is not a range of cells").arg(address));
    if (range->last.column > kMaxColumns || range->last.row > kMaxRows)
        throw UserError(tooLargeText(range->last.column, range->last.row));
    const int columns = range->last.column - range->first.column + 1;
    const int rows = range->last.row - range->first.row + 1;
    // Every text is checked before the first is written.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const qsizetype length = utf16Length(texts(r, c)); length > kMaxTextLength)
                throw UserError(
                    QStringLiteral("The text for cell %1 has %2 characters; an Excel cell "
                                   "holds at most %3")
                        .arg(
                            SheetAddress::cellName({range->first.column + c, range->first.row + r}))
                        .arg(length)
                        .arg(kMaxTextLength));

    // Growing comes after all the checks, so a refused range leaves the sheet unchanged, and
    // before the loop, because the row offsets below use the new width.
    growTo(range->last.column, range->last.row);
    for (int r = 0; r < rows; ++r) {
        // Addresses count from 1, the array from 0. For a range starting at B2 on a sheet three
        // columns wide, its second row starts at (2 - 1 + 1) * 3 = 6, and its first cell, B3, has
        // index 7.
        const std::size_t rowStart = std::size_t(range->first.row - 1 + r) * std::size_t(m_columns);
        for (int c = 0; c < columns; ++c) {
            const QByteArrayView text = texts(r, c);
            // An empty text clears whatever the cell held before.
            m_cells[rowStart + std::size_t(range->first.column - 1 + c)] =
                text.isEmpty() ? kEmpty : sharedString(text);
        }
    }
}

// Returns the index of a text and adds the text on its first use. The hash keeps a copy of the
// bytes, as the view belongs to the caller.
quint32 WorkbookWriter::sharedString(QByteArrayView utf8)
{
    const QByteArray key = utf8.toByteArray();
    const auto found = m_strings.indexOf.constFind(key);
    if (found != m_strings.indexOf.cend())
        return *found;
    const quint32 index = quint32(m_strings.starts.size());
    // The start is the length before the text is appended, so these two lines must keep their
    // order.
    m_strings.starts.push_back(m_strings.encoded.size());
    m_strings.encoded.append(encodeString(utf8));
    m_strings.indexOf.insert(key, index);
    return index;
}

// Counts the steps of building the workbook stream (a step is one shared
// text or one row) and tells the progress every so many, so that a large
// workbook can be stopped while it is built.
class WorkbookWriter::StepCounter
{
public:
    // Keeps a reference to the callback, which therefore has to outlive the counter.
    StepCounter(const Progress& progress, qint64 total) : m_progress(progress), m_total(total) {}

    void advance(qint64 steps = 1)
    {
        m_done += steps;
        // Steps may come in bundles, so the distance since the last report counts, not an exact
        // multiple. 4095 texts and a block of 32 rows make 4127 and a report; the next is due from
        // 8223 on. Less work than 4096 steps reports nothing here. An exception from the callback
        // ends the building.
        if (m_progress && m_done - m_reported >= kStepsBetweenReports) {
            m_reported = m_done;
            m_progress(m_done, m_total);
        }
    }

private:
    static constexpr qint64 kStepsBetweenReports = 1 << 12;
    const Progress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    qint64 m_reported = 0;
};

// Enlarges the grid to hold at least this many columns and rows and never shrinks it. New cells
// are empty.
void WorkbookWriter::growTo(int columns, int rows)
{
    if (columns <= m_columns && rows <= m_rows)
        return;
    const int newColumns = std::max(columns, m_columns);
    const int newRows = std::max(rows, m_rows);
    std::vector<quint32> cells(std::size_t(newColumns) * std::size_t(newRows), kEmpty);
    // Each row is copied on its own because a wider grid moves its start: going from two columns
    // to three, row 1 moves from index 2 to index 3.
    for (int r = 0; r < m_rows; ++r)
        std::copy_n(m_cells.begin() + std::ptrdiff_t(r) * m_columns, m_columns,
                    cells.begin() + std::ptrdiff_t(r) * newColumns);
    m_cells = std::move(cells);
    m_columns = newColumns;
    m_rows = newRows;
}

// Writes the records that apply to the whole workbook, with the shared strings last. Fonts and
// formats are referred to by their order here, so records of these kinds cannot be moved among
// themselves freely. sheetOffsetAt returns the place that workbookStream has to fill in.
QByteArray WorkbookWriter::globalsStream(qsizetype& sheetOffsetAt, StepCounter& steps) const
{
    QByteArray stream;
    appendRecord(stream, RecordId::Bof, bof(kWorkbookGlobals));
    appendRecord(stream, RecordId::InterfaceHdr, Fields().u16(1200).data());
    appendRecord(stream, RecordId::Mms, Fields().u16(0).data());
    appendRecord(stream, RecordId::InterfaceEnd, {});
    appendRecord(stream, RecordId::WriteAccess, writeAccess());
    appendRecord(stream, RecordId::CodePage, Fields().u16(1200).data());
    appendRecord(stream, RecordId::Window1, window1());
    appendRecord(stream, RecordId::DateMode, Fields().u16(0).data());
    // Font 4 does not exist in BIFF; five records fill indices 0-3 and 5.
    for (int i = 0; i < 5; ++i)
        appendRecord(stream, RecordId::Font, font());
    for (int i = 0; i < 15; ++i)
        appendRecord(stream, RecordId::Xf, xf(true, i != 0));
    appendRecord(stream, RecordId::Xf, xf(false, false));
    appendRecord(stream, RecordId::Style, normalStyle());
    // Taken before the record is appended: four bytes on, behind the header, lies the sheet
    // offset, written as 0 for now.
    sheetOffsetAt = stream.size() + 4;
    appendRecord(stream, RecordId::BoundSheet, boundSheet(0));

    // The table states both counts: the cells "a", "a" and "b" make three references to two unique
    // strings.
    const auto references = quint32(
        std::count_if(m_cells.begin(), m_cells.end(), [](quint32 i) { return i != kEmpty; }));
    const auto unique = quint32(m_strings.starts.size());
    SharedStringTable table(stream, references, unique);
    for (quint32 i = 0; i < unique; ++i) {
        const qsizetype start = m_strings.starts[i];
        // A text ends where the next one starts, the last one at the end of the buffer.
        const qsizetype end = i + 1 < unique ? m_strings.starts[i + 1] : m_strings.encoded.size();
        table.add(QByteArrayView(m_strings.encoded).sliced(start, end - start), i);
        steps.advance();
    }
    table.finish();
    appendRecord(stream, RecordId::Eof, {});
    return stream;
}

// Goes over the cells twice. The first pass finds the extents, which the Dimensions and Row
// records must state ahead of the cells; the second writes the records.
QByteArray WorkbookWriter::sheetStream(StepCounter& steps) const
{
    QByteArray stream;
    appendRecord(stream, RecordId::Bof, bof(kWorksheet));

    // The rows and columns in use, each "last" one past the end.
    int firstRow = m_rows, lastRow = 0, firstColumn = m_columns, lastColumn = 0;
    // A first column of -1 marks a row without texts.
    std::vector<std::pair<int, int>> rowSpans(std::size_t(m_rows), {-1, -1});
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (m_cells[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)] != kEmpty) {
                // Columns are visited from left to right, so the first hit sets the start of the
                // span and every further hit moves its end.
                auto& span = rowSpans[std::size_t(r)];
                if (span.first < 0)
                    span.first = c;
                span.second = c + 1;
                firstRow = std::min(firstRow, r);
                lastRow = r + 1;
                firstColumn = std::min(firstColumn, c);
                lastColumn = std::max(lastColumn, c + 1);
            }
    // On an empty sheet the start values would leave the first row behind the last; the range
    // becomes 0 to 0 instead.
    if (lastRow == 0)
        firstRow = firstColumn = 0;
    // With texts only in B2 and C5 this says rows 1 to 5 and columns 1 to 3, counted from 0 and
    // with the end left out.
    appendRecord(stream, RecordId::Dimensions,
                 Fields()
                     .u32(quint32(firstRow))
                     .u32(quint32(lastRow))
                     .u16(quint16(firstColumn))
                     .u16(quint16(lastColumn))
                     .u16(0)
                     .data());

    // An upper bound that spares the stream from growing in the loop: 14 bytes for each cell as if
    // all were filled, 20 for each Row record, and 64 for the closing records.
    stream.reserve(stream.size() + qsizetype(m_cells.size()) * 14 + m_rows * 20 + 64);
    for (int blockStart = 0; blockStart < m_rows; blockStart += kRowsPerBlock) {
        const int blockEnd = std::min(m_rows, blockStart + kRowsPerBlock);
        for (int r = blockStart; r < blockEnd; ++r) {
            const auto& [first, last] = rowSpans[std::size_t(r)];
            // Rows without texts get no Row record, just as empty cells get no cell record.
            if (first >= 0)
                appendRecord(stream, RecordId::Row,
                             Fields()
                                 .u16(quint16(r))
                                 .u16(quint16(first))
                                 .u16(quint16(last))
                                 .u16(0x00FF)
                                 .u16(0)
                                 .u16(0)
                                 .u16(0x0100)
                                 .u16(kCellXf)
                                 .data());
        }
        for (int r = blockStart; r < blockEnd; ++r) {
            for (int c = 0; c < m_columns; ++c) {
                const quint32 index =
                    m_cells[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)];
                if (index == kEmpty)
                    continue;
                // The header with data length 10, then row, column, format and string index,
                // together 14 bytes. The types of the values passed below set how many bytes each
                // takes, so the casts matter.
                char record[14] = {char(RecordId::LabelSst & 0xFF), char(RecordId::LabelSst >> 8),
                                   10, 0};
                qToLittleEndian(quint16(r), record + 4);
                qToLittleEndian(quint16(c), record + 6);
                qToLittleEndian(kCellXf, record + 8);
                qToLittleEndian(index, record + 10);
                stream.append(record, sizeof record);
            }
        }
        // Counts the rows really covered, so that the steps add up to saveAs's total: 70 rows
        // advance by 32, 32 and 6.
        steps.advance(blockEnd - blockStart);
    }
    appendRecord(stream, RecordId::Window2, window2());
    appendRecord(stream, RecordId::Eof, {});
    return stream;
}

QByteArray WorkbookWriter::workbookStream(StepCounter& steps) const
{
    qsizetype sheetOffsetAt = 0;
    QByteArray stream = globalsStream(sheetOffsetAt, steps);
    // The sheet starts where the globals end, so their size, read before the sheet is appended, is
    // the missing offset.
    qToLittleEndian(quint32(stream.size()), stream.data() + sheetOffsetAt);
    stream.append(sheetStream(steps));
    // The zero bytes come after the sheet's Eof record and so belong to no record.
    if (stream.size() < kMinStreamSize)
        stream.append(QByteArray(kMinStreamSize - stream.size(), '\0'));
    return stream;
}

// Builds the complete file in memory before it opens the target, so that a failure or stop while
// building touches nothing on disk.
void WorkbookWriter::saveAs(const QString& fileName, const Progress& progress) const
{
    QByteArray file;
    // Outside the try: the check between pieces is used after it.
    const qint64 total = qint64(m_strings.starts.size()) + m_rows;
    // Stays empty without a progress callback, and is therefore tested before it is called below.
    CompoundFile::BetweenPieces betweenPieces;
    try {
        StepCounter steps(progress, total);
        const QByteArray stream = workbookStream(steps);
        // The container and the file are written in pieces, at 100 %.
        if (progress)
            betweenPieces = [&] { progress(total, total); };
        file = CompoundFile::withStream(QStringLiteral("Workbook"), stream, betweenPieces);
    } catch (const Fault& fault) {
        // Only a Fault is given the file name and turned into a UserError; other exceptions that
        // the progress callback throws to stop pass through as they are.
        throw UserError(QStringLiteral("Cannot write file %1: %2").arg(fileName, fault.reason));
    }
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        throw UserError(QStringLiteral("Cannot create file %1").arg(fileName));
    constexpr qsizetype kPieceBytes = 4 << 20;
    // A file of 10 MiB goes out as pieces of 4, 4 and 2 MiB, with a chance to stop before the
    // second and the third.
    for (qsizetype at = 0; at < file.size(); at += kPieceBytes) {
        if (betweenPieces && at > 0)
            betweenPieces(); // a stop leaves the old file: the new one is never committed
        const QByteArrayView piece =
            QByteArrayView(file).sliced(at).first(std::min(kPieceBytes, file.size() - at));
        if (out.write(piece.data(), piece.size()) != piece.size()) {
            // The reason is read first, because cancelWriting sets an error of its own.
            const QString reason = out.errorString();
            out.cancelWriting();
            throw UserError(QStringLiteral("Cannot write file %1: %2").arg(fileName, reason));
        }
    }
    // Only this call replaces the previous file.
    if (!out.commit())
        throw UserError(
            QStringLiteral("Cannot write file %1: %2").arg(fileName, out.errorString()));
}
