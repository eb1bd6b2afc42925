/*
 * Turns the bytes of an .xls file into the cells of its active sheet. Workbook::open loads the
 * file, takes the workbook stream out of its container and reads two parts of it: the global
 * records from position 0, then the active sheet from the offset they give. Globals must be filled
 * first, since cells name their shared texts and formats by index. Damage found on the way is
 * thrown as a Fault with a reason, which open turns into a UserError with the file name.
 */
#include "core/files/workbook_reader.h"

#include "core/app/user_error.h"
#include "core/files/biff_records.h"
#include "core/files/cell_value_text.h"
#include "core/files/compound_file.h"
#include "core/files/project_file_bytes.h"

#include <QFile>
#include <QHash>

#include <new>
#include <optional>

using namespace Biff;
using CellValueText::FormatKind;

namespace {

struct SheetEntry
{
    // Byte position of the sheet's BOF record in the workbook stream; SheetReader::read starts
    // there.
    quint32 offset = 0;
    quint8 type = 0; // 0 worksheet, 1 macro sheet, 2 chart, 6 module
    QString name;
};

// What the workbook's global records say that the active sheet needs.
struct Globals
{
    bool epoch1904 = false;
    std::vector<QByteArray> sharedStrings; // as UTF-8, the form the table keeps
    std::vector<int> xfFormats;            // format index of each cell format, by XF index
    // Kinds of the formats the workbook defines, by format index; they win over a built-in format
    // of the same index.
    QHash<int, FormatKind> customFormats;
    std::vector<SheetEntry> sheets;
    // Unset until a WINDOW1 record is read; the first sheet is taken then.
    std::optional<int> activeTab;

    // Two lookups: the XF index gives a format index, and that gives the kind. An XF index outside
    // the list is no fault; its value is shown as a plain number.
    FormatKind formatKindOfXf(int xf) const
    {
        if (xf < 0 || std::size_t(xf) >= xfFormats.size())
            return FormatKind::Number;
        const int format = xfFormats[std::size_t(xf)];
        const auto custom = customFormats.constFind(format);
        return custom != customFormats.cend() ? *custom : CellValueText::builtInFormatKind(format);
    }
};

Fault fault(const char* reason)
{
    return Fault{QString::fromUtf8(reason)};
}

void checkBof(const Record& record, quint16 expectedType)
{
    // The size is tested before the version and type are read, because readU16 gets a bare pointer
    // into the data.
    if (record.id != RecordId::Bof || record.data.size() < 4)
        throw fault("it does not start like an Excel workbook");
    const quint16 version = readU16(record.data.data());
    const quint16 type = readU16(record.data.data() + 2);
    if (version != kBiff8Version)
        throw fault("it is not in the Excel 97-2003 format");
    if (type != expectedType)
        throw fault("a sheet does not start where the workbook says");
}

// A record together with the CONTINUE records that follow it.
FieldReader continuedFields(const Record& record, RecordReader& records)
{
    FieldReader fields(record.data);
    Record piece;
    // The next record is taken only after peekId has shown a CONTINUE, so the first record of
    // another kind is left for the caller's loop.
    while (records.peekId() == RecordId::Continue && records.next(piece))
        fields.addPiece(piece.data);
    return fields;
}

using Progress = std::function<void(qint64 done, qint64 total)>;

// Records or texts read between two reports of progress.
constexpr int kItemsBetweenReports = 1 << 14;

// A large workbook keeps most of its texts here, so reading them reports
// progress too (the position stays where the texts end).
void readSharedStrings(FieldReader fields, Globals& globals, const std::function<void()>& report)
{
    fields.skip(4); // references in the workbook
    const quint32 unique = fields.u32();
    // The count is not trusted: reading stops where the data ends.
    for (quint32 i = 0; i < unique && !fields.atEnd(); ++i) {
        // Comparing with the last remainder puts the first report at i = 16383 instead of at i =
        // 0.
        if (report && i % kItemsBetweenReports == kItemsBetweenReports - 1)
            report();
        // Cells refer to a text by its position here, so empty and repeated texts must be kept as
        // well.
        globals.sharedStrings.push_back(fields.unicodeString().toUtf8());
    }
}

SheetEntry readSheetEntry(const Record& record)
{
    FieldReader fields(record.data);
    SheetEntry sheet;
    sheet.offset = fields.u32();
    // Each read moves the reader on, so this byte has to be read for the next one to be the type.
    fields.u8(); // visibility
    sheet.type = fields.u8();
    sheet.name = fields.shortUnicodeString();
    return sheet;
}

// Takes one global record into globals. For the shared strings it also uses up the CONTINUE
// records that follow, which is why it needs the record reader; records of other kinds are passed
// over.
void readGlobalRecord(const Record& record, RecordReader& records, Globals& globals,
                      const std::function<void()>& report)
{
    FieldReader fields(record.data);
    switch (record.id) {
    case RecordId::FilePass:
        // The contents of the records after this one are encrypted, so reading ends before they
        // are taken for values.
        throw fault("it is protected by a password");
    case RecordId::DateMode:
        globals.epoch1904 = fields.u16() == 1;
        break;
    case RecordId::Format: {
        const int index = fields.u16();
        globals.customFormats.insert(index, CellValueText::formatKind(fields.unicodeString()));
        break;
    }
    case RecordId::Xf:
        fields.u16(); // font
        // One entry for each XF record in stream order: the position in the list is the XF index
        // that cells use.
        globals.xfFormats.push_back(fields.u16());
        break;
    case RecordId::BoundSheet:
        globals.sheets.push_back(readSheetEntry(record));
        break;
    case RecordId::Window1:
        // A workbook may have several windows; the first one decides.
        if (!globals.activeTab) {
            // The window's position, size and flags, five values of two bytes, come before the
            // active tab.
            fields.skip(10);
            globals.activeTab = fields.u16();
        }
        break;
    case RecordId::Sst:
        readSharedStrings(continuedFields(record, records), globals, report);
        break;
    default:
        break;
    }
}

Globals readGlobals(QByteArrayView stream, const Progress& progress)
{
    RecordReader records(stream, 0);
    Record record;
    if (!records.next(record))
        throw fault("the workbook stream is empty");
    checkBof(record, kWorkbookGlobals);
    Globals globals;
    std::function<void()> report;
    // Holds references to the record reader and the stream, so it may be called only while this
    // function runs.
    if (progress)
        report = [&] { progress(records.position(), stream.size()); };
    int recordsRead = 0;
    // The globals end at their own EOF record; the sheets' records come after it in the same
    // stream.
    while (records.next(record) && record.id != RecordId::Eof) {
        if (report && ++recordsRead % kItemsBetweenReports == 0)
            report();
        readGlobalRecord(record, records, globals, report);
    }
    return globals;
}

// Reads the cell records of one sheet into values.
class SheetReader
{
public:
    // Keeps references only: the globals and the cell list must outlive the reader.
    SheetReader(const Globals& globals, std::vector<Worksheet::Cell>& cells)
        : m_globals(globals), m_cells(cells)
    {}

    void read(QByteArrayView stream, quint32 offset, const Progress& progress)
    {
        int recordsRead = 0;
        RecordReader records(stream, offset);
        Record record;
        if (!records.next(record))
            throw fault("the active sheet is missing");
        checkBof(record, kWorksheet);
        // Charts drawn on the sheet are streams of their own nested inside it.
        int nested = 0;
        while (records.next(record)) {
            if (progress && ++recordsRead % kItemsBetweenReports == 0)
                progress(records.position(), stream.size());
            // A chart's BOF raises the count to 1 and its EOF brings it back to 0. An EOF met at 0
            // is the sheet's own and ends the loop; records met above 0 belong to the chart and
            // are skipped.
            if (record.id == RecordId::Bof) {
                ++nested;
            } else if (record.id == RecordId::Eof) {
                if (nested-- == 0)
                    break;
            } else if (nested == 0) {
                readCellRecord(record, records);
            }
        }
        // When the sheet's last cell is a text formula without a STRING record, no later record
        // would add it.
        finishPendingFormula();
    }

private:
    // The texts go into the sheet in the table's own form here, while
    // progress is reported, not in one long pass afterwards.
    void add(int row, int column, const QString& text) { addUtf8(row, column, text.toUtf8()); }
    // Every cell enters the list through here, so none is stored without its place being checked.
    void addUtf8(int row, int column, QByteArrayView utf8)
    {
        checkPlace(row, column);
        m_cells.push_back({row, column, CellText(utf8)});
    }

    // A record can name any column up to 65535, but a worksheet ends at
    // column IV: anything beyond is damage, not a huge sheet to build.
    static void checkPlace(int row, int column)
    {
        if (row < 0 || row >= kSheetRows || column < 0 || column >= kSheetColumns)
            throw fault("a cell lies outside the rows and columns of a worksheet");
    }

    // A cell holds dates and times as plain numbers; only the format its XF index leads to tells
    // them apart.
    QString numberText(double value, int xf) const
    {
        const FormatKind kind = m_globals.formatKindOfXf(xf);
        if (kind == FormatKind::Number)
            return CellValueText::number(value);
        return CellValueText::dateTime(value, m_globals.epoch1904, kind);
    }

    // Unpacks a number of four bytes: bit 0 asks for a division by 100, bit 1 marks an integer in
    // the upper 30 bits. 0xC0E7 has both bits set: 49383 >> 2 is 12345, which gives 123.45.
    static double rkValue(quint32 rk)
    {
        double value;
        if (rk & 0x02) {
            // The shift is done on the signed value to keep the sign: 0xFFFFFFFE gives -1.
            value = double(qint32(rk) >> 2);
        } else {
            // Without bit 1 the upper 30 bits are the top of a double whose other bits are zero:
            // 0x3FF00000 gives 1.0.
            const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
            std::memcpy(&value, &bits, sizeof value);
        }
        return (rk & 0x01) ? value / 100 : value;
    }

    void readCellRecord(const Record& record, RecordReader& records)
    {
        // A STRING record is no cell of its own; it completes the formula before it, so it must be
        // handled before the pending formula is finished below.
        if (record.id == RecordId::String) {
            readFormulaString(continuedFields(record, records));
            return;
        }
        // A new cell means that the pending formula gets no text any more; it is added first, so
        // the cells keep the order of the stream. Other records leave it pending, since a shared
        // formula's record may stand between FORMULA and STRING.
        if (isCellRecord(record.id))
            finishPendingFormula();
        FieldReader fields(record.data);
        switch (record.id) {
        case RecordId::Number: {
            // Declarators are evaluated from left to right, so the three fields are read in their
            // stored order. As arguments of one call they could be read in any order.
            const int row = fields.u16(), column = fields.u16(), xf = fields.u16();
            add(row, column, numberText(fields.f64(), xf));
            break;
        }
        case RecordId::Rk: {
            const int row = fields.u16(), column = fields.u16(), xf = fields.u16();
            add(row, column, numberText(rkValue(fields.u32()), xf));
            break;
        }
        case RecordId::MulRk:
            readMulRk(fields, record.data.size());
            break;
        case RecordId::LabelSst: {
            const int row = fields.u16(), column = fields.u16();
            // The XF index is read just to get past it: a text needs no number format.
            fields.u16();
            const quint32 index = fields.u32();
            // The list can be shorter than its stated count when the data ended early, so the
            // index is checked against what was really read.
            if (index >= m_globals.sharedStrings.size())
                throw fault("a cell refers to a text that is not in the workbook");
            addUtf8(row, column, m_globals.sharedStrings[index]);
            break;
        }
        case RecordId::Label:
        case RecordId::RString: {
            const int row = fields.u16(), column = fields.u16();
            fields.u16();
            add(row, column, fields.unicodeString());
            break;
        }
        case RecordId::BoolErr: {
            const int row = fields.u16(), column = fields.u16();
            fields.u16();
            const quint8 value = fields.u8();
            // The byte after the value tells its meaning: nonzero for an error code, zero for a
            // truth value. The value is therefore read in a statement of its own before it.
            add(row, column,
                fields.u8() ? CellValueText::error(value) : CellValueText::boolean(value));
            break;
        }
        case RecordId::Formula:
            readFormula(fields);
            break;
        default:
            break;
        }
    }

    // Must name the same kinds that readCellRecord turns into cells: a kind left out would be
    // added ahead of a formula still pending.
    static bool isCellRecord(quint16 id)
    {
        switch (id) {
        case RecordId::Number:
        case RecordId::Rk:
        case RecordId::MulRk:
        case RecordId::LabelSst:
        case RecordId::Label:
        case RecordId::RString:
        case RecordId::BoolErr:
        case RecordId::Formula:
            return true;
        default:
            return false;
        }
    }

    // The number of cells follows from the record's size: 24 bytes give (24 - 6) / 6 = 3 cells.
    // The last column, stored at the end, is not read, and a record too short for one cell adds
    // nothing.
    void readMulRk(FieldReader& fields, qsizetype size)
    {
        const int row = fields.u16();
        const int first = fields.u16();
        // Row, first column, last column and six bytes per cell.
        const qsizetype cells = (size - 6) / 6;
        for (qsizetype i = 0; i < cells; ++i) {
            const int xf = fields.u16();
            // Cells lie side by side from the first column on: with first = 2 the third cell goes
            // to column 4. A run past the sheet's edge is caught by the place check.
            add(row, first + int(i), numberText(rkValue(fields.u32()), xf));
        }
    }

    // A formula's stored result: a number, or a marker 0xFFFF in the top
    // bytes with the kind in the first byte: text (in the STRING record that
    // follows), truth value, error, or the empty text.
    void readFormula(FieldReader& fields)
    {
        const int row = fields.u16(), column = fields.u16(), xf = fields.u16();
        char result[8];
        for (char& byte : result)
            byte = char(fields.u8());
        // A double with these top bytes is not a number, so no ordinary result is mistaken for a
        // marker.
        if (readU16(result + 6) != 0xFFFF) {
            add(row, column, numberText(readF64(result), xf));
            return;
        }
        switch (quint8(result[0])) {
        case 0:
            checkPlace(row, column);
            // The cell is not added yet: its text is still to come, and finishPendingFormula adds
            // it once.
            m_pendingFormula = PendingFormula{row, column, {}};
            break;
        case 1:
            add(row, column, CellValueText::boolean(result[2] != 0));
            break;
        case 2:
            add(row, column, CellValueText::error(quint8(result[2])));
            break;
        default:
            // Covers the empty text and any unknown kind: the cell exists but holds nothing.
            addUtf8(row, column, {});
            break;
        }
    }

    void readFormulaString(FieldReader fields)
    {
        // A STRING record without a text formula waiting for it has no cell to go to and is
        // ignored.
        if (!m_pendingFormula)
            return;
        m_pendingFormula->text = fields.unicodeString();
        finishPendingFormula();
    }

    // A text formula whose STRING record never came holds the empty text.
    void finishPendingFormula()
    {
        if (m_pendingFormula)
            add(m_pendingFormula->row, m_pendingFormula->column, m_pendingFormula->text);
        // Clearing it makes a further call do nothing, so the callers need not know whether a
        // formula is waiting.
        m_pendingFormula.reset();
    }

    // A formula cell whose text comes in the STRING record after it.
    struct PendingFormula
    {
        int row = 0;
        int column = 0;
        QString text;
    };

    const Globals& m_globals;
    std::vector<Worksheet::Cell>& m_cells;
    // Set from a text formula until its STRING record, the next cell record or the end of the
    // sheet, whichever comes first.
    std::optional<PendingFormula> m_pendingFormula;
};

// A tab outside the list falls back to the first sheet: tab 5 of 3 sheets gives sheet 0. The
// result refers into globals and is valid only as long as they are.
const SheetEntry& activeSheetEntry(const Globals& globals)
{
    if (globals.sheets.empty())
        throw fault("it has no sheets");
    const int tab = globals.activeTab.value_or(0);
    const SheetEntry& sheet =
        globals.sheets[tab >= 0 && std::size_t(tab) < globals.sheets.size() ? std::size_t(tab) : 0];
    if (sheet.type != 0 && sheet.type != 1)
        throw fault("its active sheet is a chart or a module, not a worksheet");
    return sheet;
}

QByteArray workbookStream(const QByteArray& fileBytes, const CompoundFile::BetweenPieces& check)
{
    if (!CompoundFile::hasSignature(fileBytes))
        throw fault("it is not an Excel workbook");
    const QByteArray stream =
        CompoundFile::readStream(fileBytes, {QStringLiteral("Workbook")}, check);
    // Tests for null, not for empty: an empty stream that is not null goes on to readGlobals,
    // which has its own message for it.
    if (!stream.isNull())
        return stream;
    // Looked up only to choose the message; its contents are not used.
    if (!CompoundFile::readStream(fileBytes, {QStringLiteral("Book")}).isNull())
        throw fault("it is in the Excel 5.0/95 format; only Excel 97-2003 workbooks can be read");
    throw fault("it holds no workbook");
}

// Read in pieces, so that the work can be stopped in between.
QByteArray readFileBytes(const QString& fileName, const CompoundFile::BetweenPieces& check)
{
    constexpr qint64 kPieceBytes = 4 << 20;
    // A device or pipe is no workbook: reading it could run forever.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        throw UserError("File " + fileName + " not found");
    // Builds the error when called, so that it carries the file's error text of that moment.
    const auto failed = [&] {
        return UserError(
            QStringLiteral("Cannot read file %1: %2").arg(fileName, file.errorString()));
    };
    QByteArray bytes;
    bytes.reserve(file.size());
    QByteArray piece;
    while (!file.atEnd()) {
        // Not called before the first piece, so a file of one piece is read without a check.
        if (check && !bytes.isEmpty())
            check();
        piece = file.read(kPieceBytes);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError)
            throw failed();
        // Nothing read and no error means the file ended sooner than atEnd told; without this the
        // loop could go on forever.
        if (piece.isEmpty())
            break;
        bytes.append(piece);
    }
    // Catches an error that came with a piece that was not empty, which the test in the loop lets
    // pass.
    if (file.error() != QFileDevice::NoError)
        throw failed();
    return bytes;
}

} // namespace

Workbook Workbook::open(const QString& fileName,
                        const std::function<void(qint64 done, qint64 total)>& progress)
{
    try {
        // Reading the file and its container: no position to tell yet.
        CompoundFile::BetweenPieces check;
        // A total of 0 reaches the caller here, so the callback must not divide by it unchecked.
        if (progress)
            check = [&progress] { progress(0, 0); };
        const QByteArray stream = workbookStream(readFileBytes(fileName, check), check);
        const Globals globals = readGlobals(stream, progress);
        // Refers into globals, which must stay alive until the name has been taken below.
        const SheetEntry& active = activeSheetEntry(globals);
        std::vector<Worksheet::Cell> cells;
        SheetReader(globals, cells).read(stream, active.offset, progress);
        Workbook book;
        book.m_activeSheet = Worksheet(std::move(cells));
        book.m_activeSheetName = active.name;
        return book;
    } catch (const Fault& broken) {
        // Only faults and lack of memory are translated: a UserError from reading the file, or
        // whatever progress throws to stop, passes through unchanged.
        throw UserError(QStringLiteral("Cannot read workbook %1: %2").arg(fileName, broken.reason));
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
