/*
 * Finds and reads the parts of an .xlsx package that a sheet's cells depend on. readPackage
 * follows the relationships from the package's root to the workbook and on to the active sheet,
 * and returns part names. The names of the string and style parts go to readSharedStrings and
 * readStyles, which return lists indexed by the numbers the cells use. The parts are read by
 * handlers that ReadXmlPart feeds with element starts, texts and ends, so they keep flags for
 * where they are. CellTextMaker turns their texts into the table's form.
 */
#include "core/files/xlsx_parts.h"

#include "core/app/user_error.h"
#include "core/files/xml_part.h"
#include "core/files/zip_archive.h"

#include <QDir>

namespace {

struct Relationship
{
    QString id;
    QString type;
    QString target; // a part name in the package
};

// The folder of a part ("xl/" for "xl/workbook.xml") and the relationships
// part that goes with it ("xl/_rels/workbook.xml.rels").
QString folderOf(const QString& part)
{
    // Without a slash lastIndexOf gives -1, so the folder is empty, the package's root.
    return part.left(part.lastIndexOf(u'/') + 1);
}

QString relationshipsOf(const QString& part)
{
    // An empty part name stands for the package itself and gives "_rels/.rels".
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(part.lastIndexOf(u'/') + 1) +
           QStringLiteral(".rels");
}

// A target is relative to the folder of the part that names it, or
// absolute from the package's root when it starts with "/".
QString resolvedTarget(const QString& base, QStringView target)
{
    const QString path =
        target.startsWith(u'/') ? target.mid(1).toString() : folderOf(base) + target.toString();
    QString clean = QDir::cleanPath(path);
    // cleanPath keeps leading "../" steps that climb above the root, and they are dropped here:
    // from "xl/workbook.xml", "../../a.xml" becomes "../a.xml" and then "a.xml".
    while (clean.startsWith(QLatin1String("../")))
        clean.remove(0, 3);
    return clean;
}

class RelationshipList : public XmlPartHandler
{
public:
    explicit RelationshipList(const QString& source) : m_source(source) {}
    std::vector<Relationship> list;

    void start(QStringView name, const QXmlStreamAttributes& attributes) override
    {
        // External targets lie outside the package and name no part of it.
        if (name != u"Relationship" || AttributeValue(attributes, u"TargetMode") == u"External")
            return;
        list.push_back({AttributeValue(attributes, u"Id").toString(),
                        AttributeValue(attributes, u"Type").toString(),
                        resolvedTarget(m_source, AttributeValue(attributes, u"Target"))});
    }
    void text(QStringView) override {}
    void end(QStringView) override {}

private:
    QString m_source;
};

std::vector<Relationship> readRelationships(const ZipArchive& archive, const QString& part,
                                            const QString& fileName)
{
    // A missing relationships part gives an empty list, not an error.
    const QString rels = relationshipsOf(part);
    RelationshipList handler(part);
    if (archive.contains(rels))
        ReadXmlPart(archive, rels, handler, fileName);
    // The list is a member of a local object, so without the move it would be copied.
    return std::move(handler.list);
}

// The target of the first relationship whose type ends in `/kind`.
QString targetOfType(const std::vector<Relationship>& list, QStringView kind)
{
    // Only the end of the type is compared, since the address before it differs between variants
    // of the format. The slash check keeps a kind from matching the tail of a longer word, and the
    // size check makes sure there is a character to look at.
    for (const Relationship& relationship : list)
        if (relationship.type.size() > kind.size() && relationship.type.endsWith(kind) &&
            relationship.type.at(relationship.type.size() - kind.size() - 1) == u'/')
            return relationship.target;
    return {};
}

class WorkbookPart : public XmlPartHandler
{
public:
    QStringList sheetIds; // the relationship of each sheet, in tab order
    int activeTab = 0;
    bool epoch1904 = false;

    void start(QStringView name, const QXmlStreamAttributes& attributes) override
    {
        if (name == u"sheet") {
            // This id links to the workbook's relationships; it is not the sheetId number.
            sheetIds << AttributeValue(attributes, u"id").toString();
        } else if (name == u"workbookView" && !m_sawView) {
            // Only the first window's choice of tab counts. A missing or unreadable number becomes
            // 0, the first sheet.
            m_sawView = true;
            activeTab = AttributeValue(attributes, u"activeTab").toInt();
        } else if (name == u"workbookPr" && !m_sawProperties) {
            // Only the first: Excel's extension list holds another
            // workbookPr, of a newer namespace, that never names the date
            // system and must not reset it.
            m_sawProperties = true;
            // An XML boolean may be written either way; a missing attribute means the 1900 date
            // system.
            const QStringView value = AttributeValue(attributes, u"date1904");
            epoch1904 = value == u"1" || value == u"true";
        }
    }
    void text(QStringView) override {}
    void end(QStringView) override {}

private:
    bool m_sawView = false;
    bool m_sawProperties = false;
};

// Collects one text per si element. Formatted strings hold several t elements, which are joined:
// the runs "Ab" and "cd" become "Abcd".
class SharedStringsPart : public XmlPartHandler
{
public:
    std::vector<CellText> texts;

    void start(QStringView name, const QXmlStreamAttributes&) override
    {
        if (name == u"si")
            m_text.truncate(0); // keeps the room for the next text
        else if (name == u"t" && m_phonetic == 0)
            m_inText = true;
        else if (name == u"rPh")
            ++m_phonetic;
    }
    void text(QStringView text) override
    {
        if (m_inText)
            m_text += text;
    }
    void end(QStringView name) override
    {
        // Empty texts are stored too, because cells refer to a string by its position and a
        // skipped one would shift all that follow.
        if (name == u"si")
            texts.push_back(m_cellText(m_text));
        else if (name == u"t")
            m_inText = false;
        else if (name == u"rPh" && m_phonetic > 0)
            --m_phonetic;
    }

private:
    QString m_text;
    bool m_inText = false;
    int m_phonetic = 0; // inside a reading aid, whose text is not the cell's
    XlsxParts::CellTextMaker m_cellText;
};

// Collects the number format of each cell style. Style definitions elsewhere in the part also use
// xf elements, so only those inside cellXfs are taken; a cell's style number is the position in
// that list.
class StylesPart : public XmlPartHandler
{
public:
    QHash<int, QString> formatCodes; // the workbook's own number formats
    std::vector<int> formatOfStyle;  // the number format of each cell style

    void start(QStringView name, const QXmlStreamAttributes& attributes) override
    {
        if (name == u"numFmt")
            formatCodes.insert(AttributeValue(attributes, u"numFmtId").toInt(),
                               AttributeValue(attributes, u"formatCode").toString());
        else if (name == u"cellXfs")
            m_inCellStyles = true;
        else if (name == u"xf" && m_inCellStyles)
            formatOfStyle.push_back(AttributeValue(attributes, u"numFmtId").toInt());
    }
    void text(QStringView) override {}
    void end(QStringView name) override
    {
        if (name == u"cellXfs")
            m_inCellStyles = false;
    }

private:
    bool m_inCellStyles = false;
};

int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The character of an escape "_xHHHH_" starting at `at`, or -1.
int escapedCharacter(QStringView text, qsizetype at)
{
    // The length is tested first, so that the seven characters of an escape can be read without
    // going past the end.
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_')
        return -1;
    int code = 0;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return -1;
        // Each digit moves the earlier ones up by four bits: "_x000D_" gives 0, 0, 0 and then 13,
        // a carriage return. Four digits reach 0xFFFF at most, so -1 stays free to mean no escape.
        code = code * 16 + digit;
    }
    return code;
}

} // namespace

XlsxParts::Package XlsxParts::readPackage(const ZipArchive& archive, const QString& fileName)
{
    // Only builds the exception; the throw stands at each use, where the flow can be seen to end.
    const auto fail = [&fileName](const QString& reason) {
        return UserError(QStringLiteral("Cannot read workbook %1: %2").arg(fileName, reason));
    };
    // The empty source name selects the package's own relationships. If they name no workbook, the
    // usual place is tried.
    QString workbook =
        targetOfType(readRelationships(archive, QString(), fileName), u"officeDocument");
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");
    if (!archive.contains(workbook))
        throw fail(QStringLiteral("it holds no workbook (is it an Excel file?)"));
    WorkbookPart book;
    ReadXmlPart(archive, workbook, book, fileName);
    if (book.sheetIds.isEmpty())
        throw fail(QStringLiteral("the workbook has no sheets"));

    const std::vector<Relationship> links = readRelationships(archive, workbook, fileName);
    // A tab number out of range, such as 7 with three sheets, falls back to the first sheet.
    // first() needs the check for an empty list above.
    const QString activeId = book.sheetIds.value(book.activeTab, book.sheetIds.first());
    Package package;
    for (const Relationship& link : links)
        if (link.id == activeId)
            package.activeSheetPart = link.target;
    if (package.activeSheetPart.isEmpty() || !archive.contains(package.activeSheetPart))
        throw fail(QStringLiteral("its active sheet is missing"));
    package.sharedStringsPart = targetOfType(links, u"sharedStrings");
    package.stylesPart = targetOfType(links, u"styles");
    package.epoch1904 = book.epoch1904;
    // The names of the string and style parts are empty when the workbook links to none; the
    // functions that read them accept that.
    return package;
}

XlsxParts::SharedStrings XlsxParts::readSharedStrings(const ZipArchive& archive,
                                                      const QString& part, const QString& fileName,
                                                      const std::function<void()>& afterChunk)
{
    SharedStrings strings;
    // A workbook without shared strings is valid, so a missing part gives an empty list.
    if (part.isEmpty() || !archive.contains(part))
        return strings;
    SharedStringsPart handler;
    ReadXmlPart(archive, part, handler, fileName, afterChunk);
    strings.texts = std::move(handler.texts);
    return strings;
}

XlsxParts::Styles XlsxParts::readStyles(const ZipArchive& archive, const QString& part,
                                        const QString& fileName)
{
    Styles styles;
    if (part.isEmpty() || !archive.contains(part))
        return styles;
    StylesPart handler;
    ReadXmlPart(archive, part, handler, fileName);
    styles.kinds.reserve(handler.formatOfStyle.size());
    // Keeps the order of the styles, so that a cell's style number indexes kinds directly.
    for (const int format : handler.formatOfStyle) {
        // A format code from the workbook itself takes precedence over the built-in meaning of the
        // same number.
        const auto code = handler.formatCodes.constFind(format);
        styles.kinds.push_back(code != handler.formatCodes.cend()
                                   ? CellValueText::formatKind(*code)
                                   : CellValueText::builtInFormatKind(format));
    }
    return styles;
}

CellText XlsxParts::CellTextMaker::operator()(QStringView text)
{
    // Most of the work of unescaping is spared for texts that cannot hold an escape.
    if (text.contains(u"_x"))
        return encoded(unescapedText(text));
    return encoded(text);
}

// Converts to UTF-8 in a buffer that is reused from call to call and only grows. Because of this
// shared buffer, one maker must not be used by two threads at once.
CellText XlsxParts::CellTextMaker::encoded(QStringView text)
{
    const qsizetype room = m_toUtf8.requiredSpace(text.size());
    if (m_buffer.size() < room)
        m_buffer.resize(room);
    const char* end = m_toUtf8.appendToBuffer(m_buffer.data(), text);
    // The view stops at end, since the buffer is usually larger than the text and may hold remains
    // of an earlier one.
    return CellText(QByteArrayView(m_buffer.constData(), end));
}

QString XlsxParts::unescapedText(QStringView text)
{
    if (!text.contains(QLatin1String("_x")))
        return text.toString();
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // An underscore that starts no complete escape is copied as an ordinary character.
        const int code = escapedCharacter(text, i);
        if (code < 0) {
            result += text[i++];
            continue;
        }
        result += QChar(char16_t(code));
        // Steps over the whole escape, so its result is not read again: in "_x005F_x000D_" the
        // first seven characters give "_", the rest is copied, and the text is "_x000D_" and not a
        // line break.
        i += 7;
    }
    return result;
}

// Takes the date from the first ten characters and the time from the eight after the separator at
// position 10. Fractions and a time zone are cut off: "T14:30:00.5Z" leaves "14:30:00".
QString XlsxParts::isoDateText(QStringView text)
{
    const QStringView date = text.left(10);
    QStringView time = text.size() > 11 ? text.mid(11, 8) : QStringView();
    // Midnight is treated like a missing time, so the text is the date alone.
    if (time == u"00:00:00")
        time = {};
    return time.isEmpty() ? date.toString() : date.toString() + u' ' + time.toString();
}
