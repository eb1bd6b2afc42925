#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The list of interface languages, "language.ini": one language name per
// line, in file order. Despite the extension the file has no sections.

// "language.ini" in the first data folder that has it (the current folder
// first); the current folder's when none has it.
QString DefaultLanguageListPath();

// The names in the file at `path`. Lines end at CR LF, LF or CR; an empty
// line is an entry (an empty name); a line end after the last line adds no
// entry. A missing or unreadable file gives an empty list.
QStringList ReadLanguageList(const QString& path);
// The same, or nothing when the file cannot be opened.
std::optional<QStringList> TryReadLanguageList(const QString& path);

// The same rules applied to the file's text.
QStringList SplitLanguageList(QStringView text);
