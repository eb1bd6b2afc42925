#pragma once

#include <QByteArray>
#include <QFile>

// A field of /proc/self/status ("VmHWM", "VmRSS") in kilobytes; -1 when it
// cannot be read.
inline long long statusKilobytes(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
