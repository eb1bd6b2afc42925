#pragma once

#include "core/files/worksheet.h"

#include <QString>

#include <functional>

// An Excel 97-2003 workbook (.xls, BIFF8) opened for reading. Only what an
// import needs is read: the active sheet, as the workbook's window record
// names it, with its values as texts:
// - texts as they are (shared and inline strings, any plane of Unicode);
// - numbers with up to 15 significant digits ("3.5", "1E+20");
// - numbers in a date or time format as "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss"
//   or "hh:mm:ss", in the workbook's date system (1900 or 1904);
// - truth values as "TRUE" and "FALSE", errors as "#N/A", "#DIV/0!", ...;
// - formula cells by the result stored with them.
class Workbook
{
public:
    // Reads the file. Throws UserError when the file cannot be read or is
    // no BIFF8 workbook, is protected by a password, or is damaged.
    // `progress` hears now and then how far the sheet's records are read
    // and may throw to stop.
    static Workbook open(const QString& fileName,
                         const std::function<void(qint64 done, qint64 total)>& progress = {});

    const Worksheet& activeSheet() const { return m_activeSheet; }
    const QString& activeSheetName() const { return m_activeSheetName; }

private:
    Worksheet m_activeSheet;
    QString m_activeSheetName;
};
