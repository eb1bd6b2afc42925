#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Reads texts from a profile (INI) file such as the language file, with the
// rules that language files in the Windows INI style are written for:
// - a line "[name]" opens a section; section names and keys match whatever
//   their letter case, and blanks around them do not count;
// - a line whose first non-blank character is ";" is a comment;
// - in "key = text" everything up to the first "=" is the key; blanks around
//   the text are dropped, then one pair of enclosing double or single quotes;
//   the text keeps at most its first 1023 characters;
// - the first matching section counts, and in it the first matching key;
//   lines without "=" and blank lines are skipped;
// - lines end at CR LF, LF or CR.
namespace ProfileReader {

// Longest text a lookup returns, in characters.
constexpr qsizetype kMaxTextLength = 1023;

// The text of `key` in `section` of the profile text, or nothing when the
// section or the key is missing.
std::optional<QString> findText(QStringView profile, QStringView section, QStringView key);

// The same, read anew from the file at `path` (UTF-8 when its bytes are valid
// UTF-8, otherwise Windows-1252). A file that cannot be read gives nothing.
std::optional<QString> readText(const QString& path, QStringView section, QStringView key);

// Whether the file at `path` holds a section named `section`; false for a
// file that cannot be read.
bool hasSection(const QString& path, QStringView section);

} // namespace ProfileReader
