#include "core/files/xlsx_reader.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/cell_value_text.h"
#include "core/files/xlsx_parts.h"
#include "core/files/xml_part.h"
#include "core/files/zip_archive.h"

#include <QFile>

#include <vector>

namespace {

constexpr int kSheetRows = 1'048'576;
constexpr int kSheetColumns = 16'384;

// "B7" -> column 1, row 6 (both from 0); false when it is no cell name.
bool parseCellName(QStringView name, int& column, int& row)
{
    qsizetype i = 0;
    qint64 letters = 0;
    for (; i < name.size() && name[i].isLetter() && i < 4; ++i)
        letters = letters * 26 + (name[i].toUpper().unicode() - u'A' + 1);
    qint64 digits = 0;
    const qsizetype digitsFrom = i;
    for (; i < name.size() && name[i].isDigit() && i - digitsFrom < 8; ++i)
        digits = digits * 10 + (name[i].unicode() - u'0');
    if (i != name.size() || letters == 0 || digits == 0 || i == digitsFrom)
        return false;
    column = int(letters - 1);
    row = int(digits - 1);
    return true;
}

// The cells of the sheet part, each turned into its text as it closes.
class SheetCells : public XmlPartHandler
{
public:
    SheetCells(const XlsxParts::SharedStrings& strings, const XlsxParts::Styles& styles,
               bool epoch1904, const QString& fileName)
        : m_strings(strings), m_styles(styles), m_epoch1904(epoch1904), m_fileName(fileName)
    {}

    std::vector<Worksheet::Value> takeValues() { return std::move(m_values); }

    void start(QStringView name, const QXmlStreamAttributes& attributes) override
    {
        if (name == u"row") {
            const QStringView r = AttributeValue(attributes, u"r");
            bool ok = false;
            const int number = r.toInt(&ok);
            m_row = ok ? number - 1 : m_row + 1;
            m_column = -1;
        } else if (name == u"c") {
            startCell(attributes);
        } else if (name == u"v" && m_inCell) {
            m_inValue = true;
        } else if (name == u"t" && m_inCell && m_phonetic == 0) {
            m_inInlineText = true;
        } else if (name == u"rPh") {
            ++m_phonetic;
        }
    }

    void text(QStringView text) override
    {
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
        m_text.clear();
        m_type = AttributeValue(attributes, u"t").toString();
        m_style = AttributeValue(attributes, u"s").toInt();
        const QStringView r = AttributeValue(attributes, u"r");
        int column = m_column + 1;
        int row = std::max(m_row, 0);
        if (!r.isEmpty() && !parseCellName(r, column, row))
            fail(QStringLiteral("a cell is named \"%1\"").arg(r));
        if (column >= kSheetColumns || row >= kSheetRows)
            fail(QStringLiteral("cell %1 lies outside a worksheet").arg(r));
        m_column = column;
        m_row = row;
    }

    void endCell()
    {
        m_inCell = false;
        QString text = cellText();
        if (text.isEmpty())
            return;
        if (qint64(m_values.size()) >= Table::kMaxCells)
            throw UserError(Table::tooLargeText(kSheetColumns, kSheetRows));
        m_values.push_back({m_row, m_column, std::move(text)});
    }

    QString cellText() const
    {
        if (m_type == u"s") {
            bool ok = false;
            const qsizetype index = m_text.trimmed().toLongLong(&ok);
            return ok ? m_strings.at(index) : QString();
        }
        if (m_type == u"inlineStr" || m_type == u"str")
            return XlsxParts::unescapedText(m_text);
        if (m_type == u"b")
            return CellValueText::boolean(m_text.trimmed() == u"1" ||
                                          m_text.trimmed().compare(u"true", Qt::CaseInsensitive) ==
                                              0);
        if (m_type == u"e")
            return m_text.trimmed();
        if (m_type == u"d")
            return XlsxParts::isoDateText(m_text.trimmed());
        const QString number = m_text.trimmed();
        if (number.isEmpty())
            return {};
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok)
            return number;
        const CellValueText::FormatKind kind = m_styles.kindOf(m_style);
        return kind == CellValueText::FormatKind::Number
                   ? CellValueText::number(value)
                   : CellValueText::dateTime(value, m_epoch1904, kind);
    }

    [[noreturn]] void fail(const QString& reason) const
    {
        throw UserError(QStringLiteral("Cannot read workbook %1: %2").arg(m_fileName, reason));
    }

    const XlsxParts::SharedStrings& m_strings;
    const XlsxParts::Styles& m_styles;
    bool m_epoch1904;
    const QString& m_fileName;
    std::vector<Worksheet::Value> m_values;
    int m_row = -1;
    int m_column = -1;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInlineText = false;
    int m_phonetic = 0;
    QString m_type;
    int m_style = 0;
    QString m_text;
};

} // namespace

bool XlsxReader::looksLikeZip(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayView("PK\x03\x04");
}

Worksheet XlsxReader::ReadActiveSheet(const QString& fileName)
{
    if (!QFile::exists(fileName))
        throw UserError("File " + fileName + " not found");
    const ZipArchive archive(fileName);
    const XlsxParts::Package package = XlsxParts::readPackage(archive, fileName);
    const XlsxParts::SharedStrings strings =
        XlsxParts::readSharedStrings(archive, package.sharedStringsPart, fileName);
    const XlsxParts::Styles styles = XlsxParts::readStyles(archive, package.stylesPart, fileName);
    SheetCells cells(strings, styles, package.epoch1904, fileName);
    ReadXmlPart(archive, package.activeSheetPart, cells, fileName);
    return Worksheet(cells.takeValues());
}
