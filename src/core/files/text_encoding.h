#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files are written as UTF-8 without a byte-order mark. On reading, bytes
// that are valid UTF-8 are taken as such; anything else is Windows-1252, the
// code page the catalogues of the original Windows program were written in.
namespace TextEncoding {

bool isValidUtf8(QByteArrayView bytes);
// Windows-1252 bytes as UTF-8 bytes (ASCII bytes stay as they are).
QByteArray windows1252ToUtf8(QByteArrayView bytes);
// The file's bytes as UTF-8 (unchanged when already valid UTF-8), without
// a leading byte-order mark.
QByteArray toUtf8(const QByteArray& fileBytes);
// The file's bytes as text, by the same rule.
QString decode(const QByteArray& fileBytes);

} // namespace TextEncoding
