#pragma once

#include <QString>
#include <QStringView>

// How the values of a worksheet's cells become the texts of the table.
namespace CellValueText {

// Up to 15 significant digits without trailing zeros: 0.1 + 0.2 -> "0.3",
// 1234.5 -> "1234.5", -7 -> "-7"; from 1E+15 on and below 1E-04 in
// scientific form with an upper-case E: "1E+20", "1.5E-07".
QString number(double value);

// What a number format shows: a plain number, a date (perhaps with a time)
// or a time of day only.
enum class FormatKind
{
    Number,
    Date,
    Time
};

// The kind of a built-in number format, by its index.
FormatKind builtInFormatKind(int index);
// The kind of a format code such as "DD/MM/YYYY", "h:mm AM/PM" or "0.00%".
// Only the first section counts; quoted texts and escaped characters do
// not. Of the bracketed parts only elapsed times ([h], [mm], [ss]) do:
// colours, locale and currency marks and conditions never make a date or
// a time. Shared by every workbook format that carries format codes.
FormatKind formatKind(QStringView code);

// A date-formatted value, a count of days since the workbook's epoch:
// "yyyy-mm-dd", with " hh:mm:ss" when it has a time of day. A value below
// one day shows as its time "hh:mm:ss" when the format shows only a time
// or the epoch is 1900 (whose day 0 is no date). Negative values and
// values past 9999-12-31 of their epoch, once rounded to whole seconds,
// are written as numbers.
QString dateTime(double serial, bool epoch1904, FormatKind kind);

QString boolean(bool value);
// "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A",
// "#GETTING_DATA"; an unknown code gives "#N/A".
QString error(int code);

} // namespace CellValueText
