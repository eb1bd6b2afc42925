/*
 * Matches typed text against the remembered texts by walking the list in order, folding ASCII
 * letters one character at a time.
 */
#include "core/document/lookup_list.h"

namespace {

QChar asciiUpper(QChar c)
{
    // Lower and upper case lie 32 apart: u'q' (0x71) becomes u'Q' (0x51).
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

} // namespace

bool LookupList::startsWithIgnoringAsciiCase(const QString& text, const QString& prefix)
{
    // Keeps text[i] in range in the loop below.
    if (prefix.size() > text.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (asciiUpper(text[i]) != asciiUpper(prefix[i]))
            return false;
    return true;
}

bool LookupList::equalsIgnoringAsciiCase(const QString& a, const QString& b)
{
    // With equal lengths, a matching prefix is the whole text.
    return a.size() == b.size() && startsWithIgnoringAsciiCase(a, b);
}

std::optional<QString> LookupList::completionFor(const QString& typed) const
{
    // An empty prefix would match the first entry.
    if (typed.isEmpty())
        return std::nullopt;
    for (const QString& entry : m_entries)
        if (startsWithIgnoringAsciiCase(entry, typed))
            return entry;
    return std::nullopt;
}

bool LookupList::remember(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QString& entry : m_entries)
        if (equalsIgnoringAsciiCase(entry, text))
            return false;
    m_entries.append(text);
    return true;
}
