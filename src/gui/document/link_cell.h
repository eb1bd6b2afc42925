#pragma once

#include <QByteArrayView>
#include <QString>

// Cells whose text contains "://" or "mailto:" are links: drawn underlined in
// blue and opened by a left click.
bool IsLinkText(const QString& text);
// The same test on a cell's UTF-8 bytes, without decoding them.
bool IsLinkUtf8(QByteArrayView utf8);
// What a click hands to the system's "open" action: at most the first 255
// characters of the text.
QString LinkTarget(const QString& text);
