#pragma once

#include <QByteArray>
#include <QString>

// The project file carries line breaks (CR LF) inside a cell, but no TAB or
// lone CR. Texts from outside (file names, CDDB entries) may hold any
// control character; these turn each of them into a blank before the text
// enters the table as one line.
QString OneLineText(QString text);
// The same for UTF-8 bytes: control characters are single bytes in UTF-8,
// so the bytes of other characters are never touched.
void BlankControlBytes(QByteArray& utf8);
bool HoldsControlCharacter(QByteArrayView utf8);

// Texts from files whose cells may hold line breaks (CSV, workbooks): each
// line end, CR LF, a lone CR or a lone LF, becomes the table's line break
// CR LF, which the project file keeps; every other control character
// becomes a blank as above.
void KeepLineBreaks(QByteArray& utf8);
// The table's line breaks as workbooks hold them: each CR LF becomes an LF.
// Empty when the text holds no CR LF (use the text as it is then).
QByteArray WithLfLineBreaks(QByteArrayView utf8);
