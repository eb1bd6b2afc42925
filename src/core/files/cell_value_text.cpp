#include "core/files/cell_value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace CellValueText {

namespace {

// The last day a worksheet date can show, 9999-12-31, as a day count of
// each date system; the 1904 system counts 1462 days fewer.
constexpr qint64 kLastDay1900 = 2958465;
constexpr qint64 kLastDay1904 = kLastDay1900 - 1462;
constexpr qint64 kSecondsPerDay = 86400;

// Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
void civilFromDays(qint64 days, int& year, int& month, int& day)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

QString dateText(int year, int month, int day)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return QString::fromLatin1(buffer);
}

QString timeText(qint64 seconds)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", int(seconds / 3600),
                  int(seconds / 60 % 60), int(seconds % 60));
    return QString::fromLatin1(buffer);
}

// The date of a whole day count in the workbook's epoch. The 1900 epoch
// counts 1900-01-01 as day 1 and keeps the day 1900-02-29 that never was
// (day 60), so days from 61 on are one more than the calendar's.
QString dayText(qint64 days, bool epoch1904)
{
    constexpr qint64 k1899_12_30 = -25569; // days from 1970-01-01
    constexpr qint64 k1904_01_01 = -24107;
    qint64 fromUnixEpoch;
    if (epoch1904)
        fromUnixEpoch = k1904_01_01 + days;
    else if (days == 60)
        return QStringLiteral("1900-02-29");
    else
        fromUnixEpoch = k1899_12_30 + days + (days < 60 ? 1 : 0);
    int year, month, day;
    civilFromDays(fromUnixEpoch, year, month, day);
    return dateText(year, month, day);
}

// Skips what a format code shows literally: quoted text, an escaped
// character, the character after "_" (a blank of its width) or "*" (a fill).
qsizetype skipLiteral(QStringView code, qsizetype at)
{
    const QChar ch = code[at];
    if (ch == u'"') {
        const qsizetype close = code.indexOf(u'"', at + 1);
        return close < 0 ? code.size() : close + 1;
    }
    if (ch == u'\\' || ch == u'_' || ch == u'*')
        return at + 2;
    return at;
}

// A bracketed section of a format code, without its brackets, is an
// elapsed time when it repeats one of the letters h, m or s: [h], [mm],
// [SS]. Colours ([Red], [Magenta], [Color9]), locale and currency marks
// ([$-409], [$€-407]) and conditions ([>100]) show no date or time.
bool isElapsedTime(QStringView section)
{
    if (section.isEmpty())
        return false;
    const QChar letter = section[0].toLower();
    if (letter != u'h' && letter != u'm' && letter != u's')
        return false;
    for (const QChar ch : section)
        if (ch.toLower() != letter)
            return false;
    return true;
}

} // namespace

QString number(double value)
{
    if (!std::isfinite(value))
        return error(0x24);
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    text.replace(u'e', u'E');
    return text;
}

FormatKind builtInFormatKind(int index)
{
    if ((index >= 14 && index <= 17) || index == 22 || (index >= 27 && index <= 36) ||
        (index >= 50 && index <= 58))
        return FormatKind::Date;
    if ((index >= 18 && index <= 21) || (index >= 45 && index <= 47))
        return FormatKind::Time;
    return FormatKind::Number;
}

FormatKind formatKind(QStringView code)
{
    bool date = false;
    bool time = false;
    bool month = false; // "m", which is minutes next to hours or seconds
    for (qsizetype at = 0; at < code.size();) {
        const qsizetype next = skipLiteral(code, at);
        if (next != at) {
            at = next;
            continue;
        }
        const QChar ch = code[at].toLower();
        if (ch == u';')
            break;
        if (ch == u'[') {
            const qsizetype close = code.indexOf(u']', at);
            const QStringView inside =
                code.mid(at + 1, close < 0 ? code.size() - at - 1 : close - at - 1);
            if (isElapsedTime(inside))
                time = true;
            at = close < 0 ? code.size() : close + 1;
            continue;
        }
        if (code.mid(at, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            time = true;
            at += 5;
            continue;
        }
        if (code.mid(at, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            time = true;
            at += 3;
            continue;
        }
        if (ch == u'y' || ch == u'd')
            date = true;
        else if (ch == u'h' || ch == u's')
            time = true;
        else if (ch == u'm')
            month = true;
        ++at;
    }
    if (date || (month && !time))
        return FormatKind::Date;
    return time ? FormatKind::Time : FormatKind::Number;
}

QString dateTime(double serial, bool epoch1904, FormatKind kind)
{
    // Beyond the last day (after rounding to whole seconds, which can carry
    // a value into the next day) the number shows as it is.
    const qint64 lastDay = epoch1904 ? kLastDay1904 : kLastDay1900;
    if (!(serial >= 0 && serial < double(lastDay + 1)))
        return number(serial);
    const qint64 total = std::llround(serial * double(kSecondsPerDay));
    const qint64 days = total / kSecondsPerDay;
    const qint64 seconds = total % kSecondsPerDay;
    if (days > lastDay)
        return number(serial);
    if (days == 0 && (kind == FormatKind::Time || !epoch1904))
        return timeText(seconds);
    QString text = dayText(days, epoch1904);
    if (seconds != 0)
        text += u' ' + timeText(seconds);
    return text;
}

QString boolean(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString error(int code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2B:
        return QStringLiteral("#GETTING_DATA");
    default:
        return QStringLiteral("#N/A");
    }
}

} // namespace CellValueText
