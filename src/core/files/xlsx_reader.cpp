/*
 * Reads a workbook's active sheet in one streaming pass over its XML, building a list of
 * positioned texts. The shared strings and styles are loaded first, because a cell refers to them
 * by index and gets its final text the moment its element ends. Between the parser's callbacks the
 * handler carries the current position, the cell's type and style and the characters gathered so
 * far, so it relies on the callbacks arriving in document order. A malformed cell name or a
 * position outside a worksheet ends the import with a UserError.
 */
#include "core/files/xlsx_reader.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/cell_value_text.h"
#include "core/files/xlsx_parts.h"
#include "core/files/xml_part.h"
#include "core/files/zip_archive.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSheetRows = 1'048'576;
constexpr int kSheetColumns = 16'384;

bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// "B7" -> column 1, row 6 (both from 0); false when it is no cell name.
bool parseCellName(QStringView name, int& column, int& row)
{
    // Letters are read as a number in base 26 with A as 1, and ~0x20 folds lower case into upper:
    // "AA10" gives 1 * 26 + 1 = 27, so column 26, row 9. The limits of four letters and eight
    // digits keep both values within int; the size of a worksheet is left to the caller to check.
    qsizetype i = 0;
    qint64 letters = 0;
    for (; i < name.size() && isAsciiLetter(name[i].unicode()) && i < 4; ++i)
        letters = letters * 26 + ((name[i].unicode() & ~0x20) - u'A' + 1);
    qint64 digits = 0;
    const qsizetype digitsFrom = i;
    for (; i < name.size() && name[i] >= u'0' && name[i] <= u'9' && i - digitsFrom < 8; ++i)
        digits = digits * 10 + (name[i].unicode() - u'0');
    // A fifth letter, a ninth digit or a trailing character leaves i short of the end, and row 0
    // is refused as names count from 1. The outputs stay untouched on failure.
    if (i != name.size() || letters == 0 || digits == 0 || i == digitsFrom)
        return false;
    column = int(letters - 1);
    row = int(digits - 1);
    return true;
}

// What the "t" attribute of a cell says its value is.
enum class CellType
{
    Number, // also a date, by the cell's number format
    SharedString,
    InlineString,
    FormulaString,
    Boolean,
    Error,
    IsoDate,
};

CellType cellTypeOf(QStringView type)
{
    if (type.isEmpty() || type == u"n")
        return CellType::Number;
    if (type == u"s")
        return CellType::SharedString;
    if (type == u"inlineStr")
        return CellType::InlineString;
    if (type == u"str")
        return CellType::FormulaString;
    if (type == u"b")
        return CellType::Boolean;
    if (type == u"e")
        return CellType::Error;
    if (type == u"d")
        return CellType::IsoDate;
    // An unknown type is read as a number; numberText keeps a text that does not convert as it
    // stands.
    return CellType::Number;
}

// Whether a number's text is the text it shows as well: a whole number of
// up to 15 digits without leading zeros, which needs no conversion.
bool showsAsWritten(QStringView number)
{
    const QStringView digits = number.startsWith(u'-') ? number.mid(1) : number;
    // A double holds whole numbers of 15 digits exactly, so skipping the conversion loses nothing.
    // "007" and "-0" fail on the leading zero and are converted, while "0" passes.
    if (digits.isEmpty() || digits.size() > 15 || (digits[0] == u'0' && number != u"0"))
        return false;
    return std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The cells of the sheet part, each turned into its text as it closes and
// kept in the order the part lists them.
class SheetCells : public XmlPartHandler
{
public:
    // The strings, styles and file name are kept by reference and must outlive this object.
    SheetCells(const XlsxParts::SharedStrings& strings, const XlsxParts::Styles& styles,
               bool epoch1904, const QString& fileName)
        : m_strings(strings), m_styles(styles), m_epoch1904(epoch1904), m_fileName(fileName)
    {}

    std::vector<Worksheet::Cell> takeCells() { return std::move(m_cells); }
    // The furthest cell element, with a value or without.
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }

    void start(QStringView name, const QXmlStreamAttributes& attributes) override
    {
        if (name == u"c") {
            startCell(attributes);
        } else if (name == u"v" && m_inCell) {
            m_inValue = true;
        } else if (name == u"t" && m_inCell && m_phonetic == 0) {
            // Text inside rPh is a phonetic guide to the string, not part of it, so it is left
            // out.
            m_inInlineText = true;
        } else if (name == u"row") {
            bool ok = false;
            const int number = AttributeValue(attributes, u"r").toInt(&ok);
            // A row without a number follows the one before. The column goes back to -1 so that a
            // first cell without a name lands in column 0.
            m_row = ok ? number - 1 : m_row + 1;
            m_column = -1;
        } else if (name == u"rPh") {
            ++m_phonetic;
        }
    }

    void text(QStringView text) override
    {
        // Text may come in several pieces, and an inline string may hold several t elements, so
        // the pieces are appended.
        if (m_inValue || m_inInlineText)
            m_text += text;
    }

    void end(QStringView name) override
    {
        if (name == u"c" && m_inCell)
            endCell();
        else if (name == u"v")
            m_inValue = false;
        else if (name == u"t")
            m_inInlineText = false;
        else if (name == u"rPh" && m_phonetic > 0)
            --m_phonetic;
    }

private:
    void startCell(const QXmlStreamAttributes& attributes)
    {
        m_inCell = true;
        m_text.truncate(0); // keeps the room for the next cell's text
        QStringView r;
        QStringView type;
        QStringView style;
        for (const QXmlStreamAttribute& attribute : attributes) {
            const QStringView name = attribute.name();
            if (name == u"r")
                r = attribute.value();
            else if (name == u"t")
                type = attribute.value();
            else if (name == u"s")
                style = attribute.value();
        }
        m_type = cellTypeOf(type);
        m_style = style.toInt();
        // A cell without a name sits right of the previous one in the current row; a name
        // overrides both. The max turns the starting -1 into row 0.
        int column = m_column + 1;
        int row = std::max(m_row, 0);
        if (!r.isEmpty() && !parseCellName(r, column, row))
            fail(QStringLiteral("a cell is named \"%1\"").arg(r));
        if (column >= kSheetColumns || row >= kSheetRows)
            fail(QStringLiteral("cell %1 lies outside a worksheet").arg(r));
        m_column = column;
        m_row = row;
        // Recorded before the text is known, with row and column apart: cells A9 and D2 give row 8
        // and column 3.
        m_lastRow = std::max(m_lastRow, row);
        m_lastColumn = std::max(m_lastColumn, column);
    }

    void endCell()
    {
        m_inCell = false;
        CellText text = cellText();
        if (text.isEmpty())
            return;
        if (qint64(m_cells.size()) >= Table::kMaxCells)
            throw UserError(Table::tooLargeText(kSheetColumns, kSheetRows));
        m_cells.push_back({m_row, m_column, std::move(text)});
    }

    CellText cellText()
    {
        // The string cases take m_text whole instead of this view, so that their leading and
        // trailing spaces survive.
        const QStringView value = QStringView(m_text).trimmed();
        switch (m_type) {
        case CellType::SharedString: {
            bool ok = false;
            const qint64 index = value.toLongLong(&ok);
            // An index that does not parse or that the table lacks gives an empty text, and
            // endCell then drops the cell.
            return ok ? CellText(m_strings.utf8At(index)) : CellText();
        }
        case CellType::InlineString:
        case CellType::FormulaString:
            return m_cellText(m_text);
        case CellType::Boolean:
            return m_cellText.encoded(CellValueText::boolean(
                value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0));
        case CellType::Error:
            return m_cellText.encoded(value);
        case CellType::IsoDate:
            return m_cellText.encoded(XlsxParts::isoDateText(value));
        case CellType::Number:
            return numberText(value);
        }
        return {};
    }

    CellText numberText(QStringView number)
    {
        const CellValueText::FormatKind kind = m_styles.kindOf(m_style);
        // A date format rules out the shortcut: 45352 must then go through dateTime, though it
        // looks like a plain whole number.
        if (kind == CellValueText::FormatKind::Number && showsAsWritten(number))
            return m_cellText.encoded(number);
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok)
            return m_cellText.encoded(number);
        return m_cellText.encoded(kind == CellValueText::FormatKind::Number
                                      ? CellValueText::number(value)
                                      : CellValueText::dateTime(value, m_epoch1904, kind));
    }

    [[noreturn]] void fail(const QString& reason) const
    {
        throw UserError(QStringLiteral("Cannot read workbook %1: %2").arg(m_fileName, reason));
    }

    const XlsxParts::SharedStrings& m_strings;
    const XlsxParts::Styles& m_styles;
    bool m_epoch1904;
    const QString& m_fileName;
    std::vector<Worksheet::Cell> m_cells;
    int m_row = -1;
    int m_column = -1;
    int m_lastRow = -1;
    int m_lastColumn = -1;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInlineText = false;
    int m_phonetic = 0;
    CellType m_type = CellType::Number;
    int m_style = 0;
    QString m_text;
    XlsxParts::CellTextMaker m_cellText;
};

} // namespace

bool XlsxReader::looksLikeZip(const QString& fileName)
{
    QFile file(fileName);
    // These four bytes open a zip's first local file header. A file that is shorter or cannot be
    // opened gives false.
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayView("PK\x03\x04");
}

Worksheet XlsxReader::ReadActiveSheet(const QString& fileName,
                                      const std::function<void()>& afterChunk)
{
    if (!QFile::exists(fileName))
        throw UserError("File " + fileName + " not found");
    const ZipArchive archive(fileName);
    const XlsxParts::Package package = XlsxParts::readPackage(archive, fileName);
    const XlsxParts::SharedStrings strings =
        XlsxParts::readSharedStrings(archive, package.sharedStringsPart, fileName, afterChunk);
    const XlsxParts::Styles styles = XlsxParts::readStyles(archive, package.stylesPart, fileName);
    SheetCells cells(strings, styles, package.epoch1904, fileName);
    ReadXmlPart(archive, package.activeSheetPart, cells, fileName, afterChunk);
    Worksheet sheet(cells.takeCells());
    // A trailing cell without text is not in the list, so the extent is passed on separately: with
    // a value in A1 and an empty C5 the list holds one cell, but the sheet is told of row 4,
    // column 2.
    if (cells.lastRow() >= 0)
        sheet.coverCell(cells.lastRow(), cells.lastColumn());
    return sheet;
}
