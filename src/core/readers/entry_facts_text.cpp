/*
 * Formats sizes and times into stack buffers with the C library and builds each result from the
 * length the call returns.
 */
#include "core/readers/entry_facts_text.h"

#include <cstdio>
#include <ctime>
#include <iterator>

QByteArray FileSizeText(qint64 bytes)
{
    char text[32];
    if (bytes < 1000) {
        // A negative size is shown as "0 B".
        const int size =
            std::snprintf(text, sizeof text, "%lld B", (long long)qMax<qint64>(0, bytes));
        return QByteArray(text, size);
    }
    static const char* const kUnits[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    // 1,234,567 bytes start as 1234.567 kB; one pass of the loop makes that 1.234567, shown as
    // "1.2 MB".
    double value = double(bytes) / 1000.0;
    int unit = 0;
    // 999,950 bytes round to "1000.0 kB": that is shown as "1.0 MB".
    while (value >= 999.95 && unit + 1 < int(std::size(kUnits))) {
        value /= 1000.0;
        ++unit;
    }
    const int size = std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return QByteArray(text, size);
}

QByteArray ModifiedText(qint64 secondsSinceEpoch)
{
    const std::time_t time = std::time_t(secondsSinceEpoch);
    std::tm local{};
    // A time that cannot be converted to local time gives an empty text.
    if (!::localtime_r(&time, &local))
        return {};
    char text[32];
    const std::size_t size = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return QByteArray(text, qsizetype(size));
}
