/*
 * Reads a whole file in binary mode, so that its line ends stay as stored, and decodes the bytes
 * to text.
 */
#include "core/settings/text_lines.h"

#include "core/base/text_encoding.h"

#include <QFile>

std::optional<QString> ReadTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return TextEncoding::decode(file.readAll());
}
