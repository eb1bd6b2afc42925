/*
 * Recognises links by a case-sensitive substring search anywhere in the text, and caps what a
 * click opens.
 */
#include "gui/document/link_cell.h"

bool IsLinkText(const QString& text)
{
    return text.contains(QLatin1String("://")) || text.contains(QLatin1String("mailto:"));
}

bool IsLinkUtf8(QByteArrayView utf8)
{
    return utf8.contains(QByteArrayView("://")) || utf8.contains(QByteArrayView("mailto:"));
}

QString LinkTarget(const QString& text)
{
    return text.left(255);
}
