/*
 * Checks how raw spreadsheet cell contents become text: plain numbers, day counts, format codes,
 * truth values and error codes. Three of the tests are pairs: a _data function fills a table, and
 * Qt Test runs the function of the same name once per row, fetching columns by name. FormatKind
 * links the parts, since a format code or a built-in id is sorted into Number, Date or Time, and
 * dateTime takes that kind along with the day count. Day counts outside the calendar come out as
 * plain number text, so those rows follow the same rules as the rows for number.
 */
#include "core/files/cell_value_text.h"

#include <QtTest>

#include <limits>

using CellValueText::FormatKind;

class TestCellValueText : public QObject
{
    Q_OBJECT

private slots:
    void number_data();
    void number();
    void dateTime_data();
    void dateTime();
    void formatKind_data();
    void formatKind();
    void builtInFormats();
    void truthValuesAndErrors();
};

void TestCellValueText::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 42.0 << "42";
    QTest::newRow("negative") << -7.0 << "-7";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a zero is dropped; printing the double as it stands could give "-0".
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("no trailing zeros") << 1234.5 << "1234.5";
    // The sum is stored as roughly 0.30000000000000004. Rounded to 15 significant digits it is
    // 0.300000000000000, and dropping the trailing zeros leaves 0.3.
    QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << "0.3";
    QTest::newRow("15 significant digits") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("15-digit whole number") << 123456789012345.0 << "123456789012345";
    // Plain notation ends at 15 digits. This number has 16, so it is rounded to 1.23456789012346
    // and written with exponent 15.
    QTest::newRow("16 digits go scientific") << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("large") << 1e20 << "1E+20";
    QTest::newRow("small but plain") << 0.0001 << "0.0001";
    // The exponent carries a sign and at least two digits, hence E-07 here and E+20 above.
    QTest::newRow("small") << 1.5e-7 << "1.5E-07";
    QTest::newRow("percentage value") << 0.974 << "0.974";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "#NUM!";
}

void TestCellValueText::number()
{
    QFETCH(double, value);
    // QTEST fetches the expected text from the named column itself, so only the input needs a
    // QFETCH.
    QTEST(CellValueText::number(value), "text");
}

void TestCellValueText::dateTime_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("epoch1904");
    QTest::addColumn<FormatKind>("kind");
    QTest::addColumn<QString>("text");
    const auto date = FormatKind::Date;
    const auto time = FormatKind::Time;
    QTest::newRow("first day") << 1.0 << false << date << "1900-01-01";
    QTest::newRow("day before the one that never was") << 59.0 << false << date << "1900-02-28";
    // 1900 was no leap year, so a real calendar has no such day and a date class cannot produce
    // this text. The extra day shifts the count: up to 59 the days count from 1899-12-31, from 61
    // on from 1899-12-30.
    QTest::newRow("1900-02-29 that never was") << 60.0 << false << date << "1900-02-29";
    QTest::newRow("day after") << 61.0 << false << date << "1900-03-01";
    QTest::newRow("2021") << 44197.0 << false << date << "2021-01-01";
    QTest::newRow("leap day") << 43890.0 << false << date << "2020-02-29";
    QTest::newRow("with a time") << 44197.5 << false << date << "2021-01-01 12:00:00";
    // The value lies about 86 microseconds short of 00:00:01. Cutting off the fraction instead of
    // rounding would give midnight and no time part at all.
    QTest::newRow("time rounded to the second")
        << 44197 + 1.0 / 86400 - 1e-9 << false << date << "2021-01-01 00:00:01";
    // About 0.009 seconds before midnight: rounding gives 86400 seconds, which must carry into the
    // day. The result is a whole day, so no time is written.
    QTest::newRow("rounded into the next day") << 44197.9999999 << false << date << "2021-01-02";
    QTest::newRow("last day") << 2958465.0 << false << date << "9999-12-31";
    QTest::newRow("past the last day") << 2958466.0 << false << date << "2958466";
    // Rounding would carry this into the year 10000. The limit therefore has to hold after
    // rounding too, and the unrounded number is written instead.
    QTest::newRow("rounded past the last day")
        << 2958465.99999999 << false << date << "2958465.99999999";
    // 0.99998 of a day is 86398.27 seconds, which rounds to 23:59:58 and stays within the last
    // day.
    QTest::newRow("last second of the last day")
        << 2958465.99998 << false << date << "9999-12-31 23:59:58";
    QTest::newRow("1904 last day") << 2957003.0 << true << date << "9999-12-31";
    QTest::newRow("1904 past the last day") << 2957004.0 << true << date << "2957004";
    QTest::newRow("1904 rounded past the last day")
        << 2957003.99999999 << true << date << "2957003.99999999";
    QTest::newRow("negative") << -1.0 << false << date << "-1";
    QTest::newRow("time of day") << 0.2736111111111111 << false << time << "06:34:00";
    // Day 0 is no date when counting from 1900, so only the time is written even for a Date
    // format. With the 1904 epoch day 0 is a real date, as the next row shows.
    QTest::newRow("below one day in a date format") << 0.5 << false << date << "12:00:00";
    QTest::newRow("1904 day 0") << 0.0 << true << date << "1904-01-01";
    QTest::newRow("1904 time of day") << 0.25 << true << time << "06:00:00";
    // The two epochs lie 1462 days apart: 44197 - 1462 = 42735 is the same day as in the "2021"
    // row.
    QTest::newRow("1904 epoch") << 42735.0 << true << date << "2021-01-01";
    QTest::newRow("1904 with a time") << 1.75 << true << date << "1904-01-02 18:00:00";
}

void TestCellValueText::dateTime()
{
    QFETCH(double, serial);
    QFETCH(bool, epoch1904);
    QFETCH(FormatKind, kind);
    QTEST(CellValueText::dateTime(serial, epoch1904, kind), "text");
}

void TestCellValueText::formatKind_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<FormatKind>("kind");
    QTest::newRow("General") << "General" << FormatKind::Number;
    QTest::newRow("decimals") << "#,##0.00" << FormatKind::Number;
    QTest::newRow("percent") << "0.0%" << FormatKind::Number;
    QTest::newRow("scientific") << "0.00E+00" << FormatKind::Number;
    QTest::newRow("text") << "@" << FormatKind::Number;
    // Letters in quotes or after a backslash are literal text. Without that rule the d of "days"
    // would turn a number format into a date.
    QTest::newRow("quoted letters") << "0\" days\"" << FormatKind::Number;
    QTest::newRow("escaped letter") << "0\\d" << FormatKind::Number;
    QTest::newRow("colour") << "[Red]0.00" << FormatKind::Number;
    QTest::newRow("currency with locale")
        << "_-* #,##0.00\\ [$€-407]_-;\\-* #,##0.00\\ [$€-407]_-" << FormatKind::Number;
    // The first section alone decides the kind, so the yyyy in the third one does not count.
    QTest::newRow("dates only in a later section") << "0;\"neg\";yyyy" << FormatKind::Number;
    QTest::newRow("day month year") << "DD/MM/YYYY" << FormatKind::Date;
    QTest::newRow("month name") << "mmm" << FormatKind::Date;
    QTest::newRow("long date with literals") << "DDDD\", \"MMMM\\ DD\", \"YYYY" << FormatKind::Date;
    QTest::newRow("US short date") << "m/d/yy" << FormatKind::Date;
    // A code with both date and time letters is a Date; dateTime adds the time when the day count
    // has a fraction.
    QTest::newRow("date and time") << "yyyy-mm-dd hh:mm" << FormatKind::Date;
    QTest::newRow("locale mark before a date") << "[$-409]d-mmm-yy" << FormatKind::Date;
    QTest::newRow("hours and minutes") << "HH:MM" << FormatKind::Time;
    QTest::newRow("twelve-hour clock") << "H:MM:SS\\ AM/PM" << FormatKind::Time;
    QTest::newRow("elapsed hours") << "[h]:mm:ss" << FormatKind::Time;
    // The letter m can mean months or minutes. Next to s or h, with no d or y, it counts as
    // minutes, while "mmm" alone above is a month.
    QTest::newRow("minutes and seconds") << "mm:ss" << FormatKind::Time;

    // Bracketed parts: only h, m or s letters alone are an elapsed time.
    QTest::newRow("[hh]") << "[hh]:mm" << FormatKind::Time;
    QTest::newRow("[MM]") << "[MM]:SS" << FormatKind::Time;
    QTest::newRow("[ss]") << "[ss]" << FormatKind::Time;
    QTest::newRow("[Magenta]") << "[Magenta]0.00" << FormatKind::Number;
    QTest::newRow("[MAGENTA]") << "[MAGENTA]#,##0" << FormatKind::Number;
    QTest::newRow("[Color9]") << "[Color9]0" << FormatKind::Number;
    QTest::newRow("[Blue] then [Red] in the next section")
        << "[Blue]0;[Red]-0" << FormatKind::Number;
    QTest::newRow("[$-409]") << "[$-409]0.00" << FormatKind::Number;
    QTest::newRow("[$€-407]") << "#,##0 [$€-407]" << FormatKind::Number;
    QTest::newRow("[>100]") << "[>100]0;0.00" << FormatKind::Number;
    QTest::newRow("[<=9999999] phone number")
        << "[<=9999999]###-####;(###) ###-####" << FormatKind::Number;
    QTest::newRow("[Magenta] before a date") << "[Magenta]d/m/yyyy" << FormatKind::Date;
    QTest::newRow("[Magenta] before a time") << "[Magenta]h:mm" << FormatKind::Time;
    // Both letters are allowed ones, but an elapsed time repeats a single letter, so the bracket
    // is skipped like a colour.
    QTest::newRow("[hm] is no elapsed time") << "[hm]0" << FormatKind::Number;
}

void TestCellValueText::formatKind()
{
    QFETCH(QString, code);
    QTEST(CellValueText::formatKind(code), "kind");
}

void TestCellValueText::builtInFormats()
{
    // Built-in formats are known by id, with no code to parse. Id 20 is a Time between the Dates
    // 14 and 22, so a simple range check would sort it wrongly.
    QCOMPARE(CellValueText::builtInFormatKind(0), FormatKind::Number);
    QCOMPARE(CellValueText::builtInFormatKind(10), FormatKind::Number);
    QCOMPARE(CellValueText::builtInFormatKind(14), FormatKind::Date);
    QCOMPARE(CellValueText::builtInFormatKind(22), FormatKind::Date);
    QCOMPARE(CellValueText::builtInFormatKind(20), FormatKind::Time);
    QCOMPARE(CellValueText::builtInFormatKind(47), FormatKind::Time);
    QCOMPARE(CellValueText::builtInFormatKind(49), FormatKind::Number);
}

void TestCellValueText::truthValuesAndErrors()
{
    QCOMPARE(CellValueText::boolean(true), "TRUE");
    QCOMPARE(CellValueText::boolean(false), "FALSE");
    // The last entry, 0x99, stands for a code outside the list: it gets the same text as 0x2A.
    const QList<std::pair<int, QString>> errors{
        {0x00, "#NULL!"}, {0x07, "#DIV/0!"},       {0x0F, "#VALUE!"},
        {0x17, "#REF!"},  {0x1D, "#NAME?"},        {0x24, "#NUM!"},
        {0x2A, "#N/A"},   {0x2B, "#GETTING_DATA"}, {0x99, "#N/A"}};
    for (const auto& [code, text] : errors)
        QCOMPARE(CellValueText::error(code), text);
}

QTEST_APPLESS_MAIN(TestCellValueText)
#include "tst_cell_value_text.moc"
