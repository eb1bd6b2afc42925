#include "settings/text_lines.h"

#include "files/text_encoding.h"

#include <QFile>

std::optional<QString> ReadTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = TextEncoding::decode(file.readAll());
    // Editors on Windows like to start UTF-8 files with a byte-order mark.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
