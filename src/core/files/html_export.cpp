#include "core/files/html_export.h"

#include "core/document/table.h"
#include "core/files/export_file.h"
#include "core/files/project_file_bytes.h"

#include <QRegularExpression>

#include <charconv>
#include <new>

namespace {

// True when the text holds a character to escape or a byte outside ASCII.
bool needsEscaping(QByteArrayView text)
{
    for (const char byte : text)
        if (byte == '&' || byte == '<' || byte == '>' || byte == '"' || byte == '\r' ||
            uchar(byte) >= 0x80)
            return true;
    return false;
}

bool isLink(QByteArrayView text)
{
    return text.contains(':') && (text.contains("://") || text.contains("mailto:"));
}

// The code point of the UTF-8 sequence at `at`, advancing past it; a broken
// sequence gives U+FFFD for its first byte.
char32_t nextCodePoint(QByteArrayView text, qsizetype& at)
{
    const auto byte = [&](qsizetype i) { return uchar(text[i]); };
    const uchar lead = byte(at);
    int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = lead & (0x3F >> (length - 1));
    if (lead < 0xC2 || lead > 0xF4 || at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return point;
}

// The text with &, <, > and " as character references, each CR as "<br>"
// and everything outside ASCII as a numeric character reference.
QByteArray escaped(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    for (qsizetype at = 0; at < text.size();) {
        const char byte = text[at];
        if (uchar(byte) >= 0x80) {
            char digits[16];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, quint32(nextCodePoint(text, at))).ptr;
            out.append("&#").append(digits, end - digits).append(';');
            continue;
        }
        ++at;
        switch (byte) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        case '\r':
            out.append("<br>");
            break;
        default:
            out.append(byte);
        }
    }
    return out;
}

// The content between a cell's <td> and </td> (or <B> and </B>). The link
// target is the escaped text, so no cell text can end the attribute.
void appendContent(ExportFile& out, QByteArrayView text)
{
    if (text.isEmpty()) {
        out.append("<br>");
        return;
    }
    QByteArray escapedText;
    if (needsEscaping(text)) {
        escapedText = escaped(text);
        text = escapedText;
    }
    if (isLink(text)) {
        out.append("<A HREF=\"");
        out.append(text);
        out.append("\">");
        out.append(text);
        out.append("</A>");
    } else {
        out.append(text);
    }
}

void writeTable(const Table& table, const QByteArray& attribute, ExportFile& out)
{
    out.append("<table border=1>\r\n");
    for (int r = 0; r < table.rowCount(); ++r) {
        out.append("<tr>\r\n");
        for (int c = 0; c < table.columnCount(); ++c) {
            out.append("<td nowrap");
            if (r == 0 || c == 0)
                out.append(attribute);
            out.append(r == 0 ? "><B>" : ">");
            appendContent(out, table.cellUtf8(c, r));
            out.append(r == 0 ? "</B></td>\r\n" : "</td>\r\n");
        }
        out.append("</tr>\r\n");
    }
    out.append("</table><p>\r\n");
}

} // namespace

void ExportHtmlFile(const Table& table, const QString& fileName, const QString& background)
{
    static const QRegularExpression colour(QStringLiteral("^#[0-9A-F]{6}$"));
    Q_ASSERT(colour.match(background).hasMatch());
    // Escaped all the same: whatever it holds stays inside the attribute.
    const QByteArray attribute = " BGCOLOR=\"" + escaped(background.toUtf8()) + '"';
    try {
        ExportFile out(fileName);
        writeTable(table, attribute, out);
        out.commit();
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
