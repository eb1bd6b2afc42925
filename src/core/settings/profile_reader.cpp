#include "core/settings/profile_reader.h"

#include "core/settings/text_lines.h"

namespace ProfileReader {

namespace {

// Blanks as the profile functions see them; Ctrl+Z ends old DOS files.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x1A);
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<QStringView> sectionName(QStringView line)
{
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.lastIndexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed(line.sliced(1, close - 1));
}

// Drops one pair of matching quotes around the whole text.
QStringView withoutQuotes(QStringView text)
{
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
        text.back() == text.front())
        return text.sliced(1, text.size() - 2);
    return text;
}

// The first `kMaxTextLength` characters, never splitting a surrogate pair.
QString capped(QStringView text)
{
    qsizetype units = 0;
    for (qsizetype chars = 0; chars < kMaxTextLength && units < text.size(); ++chars)
        units += (text[units].isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.first(units).toString();
}

} // namespace

std::optional<QString> findText(QStringView profile, QStringView section, QStringView key)
{
    const QStringView wantedSection = trimmed(section);
    const QStringView wantedKey = trimmed(key);
    bool inSection = false;
    TextLines lines(profile);
    QStringView line;
    while (lines.next(line)) {
        line = trimmed(line);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (const auto name = sectionName(line)) {
            // Only the first section of a name counts, as with the profile functions.
            if (inSection)
                return std::nullopt;
            inSection = sameName(*name, wantedSection);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (sameName(trimmed(line.first(equals)), wantedKey))
            return capped(withoutQuotes(trimmed(line.sliced(equals + 1))));
    }
    return std::nullopt;
}

bool hasSection(const QString& path, QStringView section)
{
    const auto text = ReadTextFile(path);
    if (!text)
        return false;
    const QStringView wanted = trimmed(section);
    TextLines lines(*text);
    QStringView line;
    while (lines.next(line))
        if (const auto name = sectionName(trimmed(line)); name && sameName(*name, wanted))
            return true;
    return false;
}

std::optional<QString> readText(const QString& path, QStringView section, QStringView key)
{
    const auto text = ReadTextFile(path);
    if (!text)
        return std::nullopt;
    return findText(*text, section, key);
}

} // namespace ProfileReader
