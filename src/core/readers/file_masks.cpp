#include "core/readers/file_masks.h"

#include <QChar>

#include <string>

namespace {

std::u32string caseFolded(const QString& text)
{
    std::u32string folded;
    folded.reserve(std::size_t(text.size()));
    for (const char32_t c : text.toUcs4())
        folded.push_back(QChar::toCaseFolded(c));
    return folded;
}

// Keeps a character pair (a code point beyond the Basic Multilingual Plane)
// whole when cutting.
QString cutAt(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace

QString SearchPattern(const QString& folder, const QString& maskText)
{
    if (folder.isEmpty()) // the current folder, not the root
        return cutAt(maskText, kMaxSearchPatternLength);
    const QString folderPart =
        folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (folderPart.size() >= kMaxSearchPatternLength)
        return folderPart + cutAt(maskText, kMaxSearchPatternLength);
    return cutAt(folderPart + maskText, kMaxSearchPatternLength);
}

QStringList SplitMasks(const QString& pattern)
{
    const QStringList pieces = pattern.split(QLatin1Char(';'));
    QStringList masks{pieces.first()};
    for (qsizetype i = 1; i < pieces.size(); ++i)
        masks << SplitMask(masks.last()).folder + pieces[i];
    return masks;
}

MaskParts SplitMask(const QString& mask)
{
    const qsizetype slash = mask.lastIndexOf(QLatin1Char('/'));
    return {mask.left(slash + 1), mask.mid(slash + 1)};
}

NameMatcher::NameMatcher(const QString& pattern)
    : m_pattern(caseFolded(pattern)),
      m_matchesAll(pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
{}

bool NameMatcher::matches(const QString& name) const
{
    if (m_matchesAll)
        return true;
    if (m_pattern.empty())
        return false;
    std::u32string folded = caseFolded(name);
    if (matchesFolded(folded))
        return true;
    if (folded.find(U'.') != std::u32string::npos)
        return false;
    folded.push_back(U'.');
    return matchesFolded(folded);
}

// Greedy matching that returns to the last "*" on a mismatch: linear for
// patterns with one "*", never exponential.
bool NameMatcher::matchesFolded(const std::u32string& name) const
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::u32string::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        // A "*" in the pattern is always a wildcard, also where the name
        // holds a "*" itself; so it is tested before the plain comparison.
        if (p < m_pattern.size() && m_pattern[p] == U'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < m_pattern.size() && (m_pattern[p] == U'?' || m_pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::u32string::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < m_pattern.size() && m_pattern[p] == U'*')
        ++p;
    return p == m_pattern.size();
}
