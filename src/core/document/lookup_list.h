#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The texts typed into cells during this run, feeding the cell editor's
// auto-completion. Held in memory only; never stored or saved.
class LookupList
{
public:
    const QStringList& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

    // The first entry, in list order, that begins with `typed` when both are
    // compared with ASCII letters upper-cased; nothing for an empty `typed`.
    std::optional<QString> completionFor(const QString& typed) const;

    // Adds `text` at the end unless the list already holds it (ASCII letter
    // case ignored) or it is empty. Returns whether it was added.
    bool remember(const QString& text);

    // ASCII-only case folding: other letters compare exactly.
    static bool startsWithIgnoringAsciiCase(const QString& text, const QString& prefix);
    static bool equalsIgnoringAsciiCase(const QString& a, const QString& b);

private:
    QStringList m_entries;
};
