#include "core/files/html_export.h"

#include "core/document/table.h"
#include "core/files/export_file.h"
#include "core/files/project_file_bytes.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cctype>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The most one byte of a cell can become: "&quot;" or, for a 4-byte
// character, "&#1114111;" (10 bytes for 4).
constexpr qsizetype kMaxEscapedPerByte = 6;
// Everything of a cell's line but its content.
constexpr qsizetype kCellOverhead = 64;

template <std::size_t N> char* put(char* out, const char (&literal)[N])
{
    std::memcpy(out, literal, N - 1);
    return out + (N - 1);
}

char* put(char* out, QByteArrayView bytes)
{
    std::memcpy(out, bytes.data(), std::size_t(bytes.size()));
    return out + bytes.size();
}

// Schemes a reader of the page may follow without running anything.
constexpr std::array<QByteArrayView, 5> kSafeSchemes{"http", "https", "ftp", "file", "mailto"};

bool isSafeScheme(QByteArrayView scheme)
{
    return std::any_of(kSafeSchemes.begin(), kSafeSchemes.end(), [scheme](QByteArrayView safe) {
        return scheme.compare(safe, Qt::CaseInsensitive) == 0;
    });
}

bool isSchemeCharacter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '+' || ch == '-' || ch == '.';
}

// The scheme a browser reads from the text as a link target: it skips
// leading blanks and control characters and drops TAB, CR and LF anywhere,
// so "java<TAB>script:" is "javascript". Empty when the target has none
// (a relative address).
QByteArray targetScheme(QByteArrayView text)
{
    qsizetype at = 0;
    while (at < text.size() && uchar(text[at]) <= 0x20)
        ++at;
    QByteArray scheme;
    for (; at < text.size(); ++at) {
        const char ch = text[at];
        if (ch == ':')
            return scheme.isEmpty() || !std::isalpha(uchar(scheme[0])) ? QByteArray() : scheme;
        if (ch == '\t' || ch == '\r' || ch == '\n')
            continue;
        if (!isSchemeCharacter(ch))
            return {};
        scheme += ch;
    }
    return {};
}

// Whether the text names an address of a safe scheme: "mailto:" or a safe
// scheme's name right before "://" ("see ftp://files/list").
bool namesSafeAddress(QByteArrayView text)
{
    for (qsizetype colon = text.indexOf(':'); colon >= 0; colon = text.indexOf(':', colon + 1)) {
        if (colon >= 6 && text.sliced(colon - 6, 6).compare("mailto", Qt::CaseInsensitive) == 0)
            return true;
        if (!text.sliced(colon + 1).startsWith("//"))
            continue;
        qsizetype start = colon;
        while (start > 0 && isSchemeCharacter(text[start - 1]))
            --start;
        if (isSafeScheme(text.sliced(start, colon - start)))
            return true;
    }
    return false;
}

// A cell becomes a link when it names an address of a safe scheme and the
// link target, the whole text, starts with no other scheme: neither
// "javascript://..." nor "javascript:...//http://x" may become something
// a click runs.
bool isLink(QByteArrayView text)
{
    if (!namesSafeAddress(text))
        return false;
    const QByteArray scheme = targetScheme(text);
    return scheme.isEmpty() || isSafeScheme(scheme);
}

// The code point of the UTF-8 sequence at `at`, advancing past it; a broken
// sequence gives U+FFFD for its first byte.
char32_t nextCodePoint(QByteArrayView text, qsizetype& at)
{
    const auto byte = [&](qsizetype i) { return uchar(text[i]); };
    const uchar lead = byte(at);
    const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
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

constexpr std::uint64_t kOnes = 0x0101010101010101;

bool hasByte(std::uint64_t word, char byte)
{
    const std::uint64_t x = word ^ (kOnes * uchar(byte));
    return ((x - kOnes) & ~x & (kOnes * 0x80)) != 0;
}

// Whether eight bytes hold anything putEscaped must change.
bool needsEscaping(std::uint64_t word)
{
    return (word & (kOnes * 0x80)) || hasByte(word, '&') || hasByte(word, '<') ||
           hasByte(word, '>') || hasByte(word, '"') || hasByte(word, '\r');
}

// The text with &, <, > and " as character references, each CR as
// `lineBreak` and everything outside ASCII as a numeric character reference.
// Runs of eight plain bytes are copied as they are.
char* putEscaped(char* out, QByteArrayView text, const char* lineBreak = "<br>")
{
    for (qsizetype at = 0; at < text.size();) {
        if (at + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            if (!needsEscaping(word)) {
                std::memcpy(out, &word, 8);
                out += 8;
                at += 8;
                continue;
            }
        }
        const char byte = text[at];
        if (uchar(byte) >= 0x80) {
            out = put(out, "&#");
            out = std::to_chars(out, out + 8, quint32(nextCodePoint(text, at))).ptr;
            *out++ = ';';
            continue;
        }
        ++at;
        switch (byte) {
        case '&':
            out = put(out, "&amp;");
            break;
        case '<':
            out = put(out, "&lt;");
            break;
        case '>':
            out = put(out, "&gt;");
            break;
        case '"':
            out = put(out, "&quot;");
            break;
        case '\r':
            out = put(out, lineBreak);
            break;
        default:
            *out++ = byte;
        }
    }
    return out;
}

// The content between a cell's <td> and </td> (or <B> and </B>). The link
// target is the escaped text, so no cell text can end the attribute; a line
// break is a character reference there, as markup has no place in it.
char* putContent(char* out, QByteArrayView text)
{
    if (text.isEmpty())
        return put(out, "<br>");
    if (!isLink(text))
        return putEscaped(out, text);
    out = put(out, "<A HREF=\"");
    out = putEscaped(out, text, "&#13;");
    out = put(out, "\">");
    out = putEscaped(out, text);
    return put(out, "</A>");
}

void writeTable(const Table& table, QByteArrayView attribute, ExportFile& file,
                const FileProgress& progress)
{
    constexpr int kRowsBetweenReports = 4096;
    file.append("<table border=1>\r\n");
    for (int r = 0; r < table.rowCount(); ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(r, table.rowCount());
        file.append("<tr>\r\n");
        for (int c = 0; c < table.columnCount(); ++c) {
            const QByteArrayView text = table.cellUtf8(c, r);
            // Room for the content twice (link target and text).
            char* out = file.reserve(kCellOverhead + attribute.size() +
                                     2 * kMaxEscapedPerByte * text.size());
            out = put(out, "<td nowrap");
            if (r == 0 || c == 0)
                out = put(out, attribute);
            out = r == 0 ? put(out, "><B>") : put(out, ">");
            out = putContent(out, text);
            out = r == 0 ? put(out, "</B></td>\r\n") : put(out, "</td>\r\n");
            file.advanceTo(out);
        }
        file.append("</tr>\r\n");
    }
    file.append("</table><p>\r\n");
}

// ` BGCOLOR="#RRGGBB"`. Escaped all the same: whatever the colour text
// holds stays inside the attribute.
QByteArray backgroundAttribute(const QString& background)
{
    static const QRegularExpression colour(QStringLiteral("^#[0-9A-F]{6}$"));
    Q_ASSERT(colour.match(background).hasMatch());
    const QByteArray text = background.toUtf8();
    QByteArray attribute(kCellOverhead + kMaxEscapedPerByte * text.size(), Qt::Uninitialized);
    char* out = put(attribute.data(), " BGCOLOR=\"");
    out = putEscaped(out, text);
    *out++ = '"';
    attribute.truncate(out - attribute.constData());
    return attribute;
}

} // namespace

void ExportHtmlFile(const Table& table, const QString& fileName, const QString& background,
                    const FileProgress& progress)
{
    const QByteArray attribute = backgroundAttribute(background);
    try {
        ExportFile out(fileName);
        writeTable(table, attribute, out, progress);
        out.commit();
    } catch (const std::bad_alloc&) {
        throw ProjectFileBytes::outOfMemory(fileName);
    }
}
