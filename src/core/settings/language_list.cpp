#include "core/settings/language_list.h"

#include "core/settings/text_lines.h"

#include <QDir>

QString DefaultLanguageListPath()
{
    return QDir::toNativeSeparators(QDir(QDir::currentPath()).filePath("language.ini"));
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
    const auto text = ReadTextFile(path);
    if (!text)
        return {};
    return SplitLanguageList(*text);
}
