/*
 * Turns the language list into names, from a file or from text already in memory.
 * TryReadLanguageList keeps a failed read apart from an empty file; ReadLanguageList folds both
 * into an empty list.
 */
#include "core/settings/language_list.h"

#include "core/settings/data_files.h"
#include "core/settings/text_lines.h"

QString DefaultLanguageListPath()
{
    return FindDataFile(QStringLiteral("language.ini"));
}

QStringList SplitLanguageList(QStringView text)
{
    QStringList names;
    TextLines lines(text);
    QStringView line;
    while (lines.next(line))
        names.append(line.toString());
    return names;
}

QStringList ReadLanguageList(const QString& path)
{
    return TryReadLanguageList(path).value_or(QStringList());
}

std::optional<QStringList> TryReadLanguageList(const QString& path)
{
    const auto text = ReadTextFile(path);
    if (!text)
        return std::nullopt;
    return SplitLanguageList(*text);
}
