#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files are written as UTF-8 without a byte-order mark. On reading, each
// line (up to a CR or LF) whose bytes are valid UTF-8 is taken as such;
// any other line is Windows-1252, the code page older catalogues were
// written in.
namespace TextEncoding {

bool isValidUtf8(QByteArrayView bytes);
// Windows-1252 bytes as UTF-8 bytes (ASCII bytes stay as they are).
QByteArray windows1252ToUtf8(QByteArrayView bytes);
// The file's bytes as UTF-8, line by line (unchanged when already valid
// UTF-8), without a leading byte-order mark.
QByteArray toUtf8(const QByteArray& fileBytes);
// The file's bytes as text, by the same rule.
QString decode(const QByteArray& fileBytes);

} // namespace TextEncoding
