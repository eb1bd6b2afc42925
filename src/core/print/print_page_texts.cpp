/*
 * Builds the date, time and page number texts of a printout from the settings' notation. The
 * formatter walks the notation once from left to right, copying quoted text and foreign characters
 * and replacing each run of one field letter by its value.
 */
#include "core/print/print_page_texts.h"

#include "core/settings/print_settings.h"

namespace {

// How many times `letter` repeats from `at` on, letter case ignored.
qsizetype runLength(const QString& format, qsizetype at, QChar letter)
{
    // The format's characters are lowered before comparing, so the letter must be passed in lower
    // case; "dD" is a run of two.
    qsizetype end = at;
    while (end < format.size() && format[end].toLower() == letter)
        ++end;
    return end - at;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QChar('0'));
}

// One field of the notation: its letter and how often it was written.
QString field(QChar letter, qsizetype length, const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    auto number = [&](int value) {
        return length >= 2 ? twoDigits(value) : QString::number(value);
    };
    switch (letter.unicode()) {
    case 'd':
        return number(date.day());
    case 'm':
        return number(date.month());
    case 'y':
        // Fewer than four letters give the last two digits, so 2024 becomes 24 even for a single
        // y.
        return length >= 4 ? QString::number(date.year()) : twoDigits(date.year() % 100);
    case 'h':
        return number(time.hour());
    case 'n':
        return number(time.minute());
    case 's':
        return number(time.second());
    }
    return {};
}

} // namespace

QString FormatPrintDateTime(const QString& format, const QDateTime& when)
{
    static const QString kFieldLetters = QStringLiteral("dmyhns");
    QString text;
    qsizetype at = 0;
    while (at < format.size()) {
        const QChar ch = format[at];
        if (ch == '\'' || ch == '"') {
            // Without a closing quote the rest of the format is copied, and the position then lies
            // past the end, which stops the loop. Field letters inside quotes stay as they are.
            const qsizetype close = format.indexOf(ch, at + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            text += format.mid(at + 1, end - at - 1);
            at = end + 1;
            continue;
        }
        const QChar letter = ch.toLower();
        if (!kFieldLetters.contains(letter)) {
            text += ch;
            ++at;
            continue;
        }
        // The run includes the current character, so its length is at least 1 and the loop moves
        // on.
        const qsizetype length = runLength(format, at, letter);
        text += field(letter, length, when);
        at += length;
    }
    return text;
}

QString PageNumberText(const PrintSettings& settings, int number, int count)
{
    QString text = settings.pagePrefix + QLatin1Char(' ') + QString::number(number);
    if (count > 1)
        text += settings.pageNumSep + QString::number(count);
    if (!settings.pageSuffix.isEmpty())
        text += QLatin1Char(' ') + settings.pageSuffix;
    return text;
}
