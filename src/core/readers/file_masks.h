#pragma once

#include <QString>
#include <QStringList>

// The masks of a Read Disk run: the search pattern built from the folder and
// the mask text, its split into one mask per ";", and the wildcard match of
// a mask's name part against entry names.

// The longest search pattern; longer ones are cut.
constexpr int kMaxSearchPatternLength = 255;

// The folder followed by the mask text, with a "/" between them unless the
// folder already ends in one (the root "/" plays the drive root: no doubled
// separator), cut at kMaxSearchPatternLength characters. A folder that is
// that long already (Linux allows paths of 4096 bytes) is never cut into:
// it is kept whole with its mask text, so a deep folder is never mistaken
// for a shorter one. An empty folder stands for the current folder.
QString SearchPattern(const QString& folder, const QString& maskText);

// The masks of a pattern in order. The first is the text before the first
// ";"; each further piece is prefixed with the folder part of the mask
// before it, so "/data/*.txt;*.doc" gives "/data/*.txt" and "/data/*.doc".
QStringList SplitMasks(const QString& pattern);

// A mask's folder part (everything up to and including its last "/") and its
// name part (the rest).
struct MaskParts
{
    QString folder;
    QString name;
};
MaskParts SplitMask(const QString& mask);

// The file system's wildcard rules on names: "*" is any run of characters,
// "?" one character, case is ignored. As on the system the masks come from,
// a name without a dot also matches as if it ended in one, so "*.*" matches
// every name and "readme.*" matches "readme". An empty pattern matches nothing.
class NameMatcher
{
public:
    explicit NameMatcher(const QString& pattern);
    bool matches(const QString& name) const;
    // The same for a name in UTF-8.
    bool matchesUtf8(QByteArrayView name) const
    {
        return m_matchesAll || (!m_pattern.empty() && matches(QString::fromUtf8(name)));
    }

private:
    bool matchesFolded(const std::u32string& name) const;

    std::u32string m_pattern; // case-folded code points
    bool m_matchesAll = false;
};
