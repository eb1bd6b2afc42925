#pragma once

#include <QDateTime>
#include <QString>

struct PrintSettings;

// The texts a printout puts beside the table.

// A date or time in the print settings' own notation: d, dd (day), m, mm
// (month), yy, yyyy (year), h, hh (hour), n, nn (minute), s, ss (second);
// text in single or double quotes and every other character are copied.
QString FormatPrintDateTime(const QString& format, const QDateTime& when);

// "page 3", or "page 3/7" when the printout has more than one page: the
// prefix, a blank, the number, then the separator and the count, then a
// blank and the suffix when there is one.
QString PageNumberText(const PrintSettings& settings, int number, int count);
