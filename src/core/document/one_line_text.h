#pragma once

#include <QByteArray>
#include <QString>

// A cell holds one line of text, and the project file cannot carry TAB or CR
// inside a cell. Texts from outside (file names, workbooks, CDDB entries) may
// hold any control character; these turn each of them into a blank before
// the text enters the table.
QString OneLineText(QString text);
// The same for UTF-8 bytes: control characters are single bytes in UTF-8,
// so the bytes of other characters are never touched.
void BlankControlBytes(QByteArray& utf8);
bool HoldsControlCharacter(QByteArrayView utf8);
