#pragma once

// What the fuzz targets share: a scratch file per process for readers that
// take a file name, and a failed property that libFuzzer reports as a crash.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// A file of this process under /dev/shm (memory, so a run never wears a
// disk), holding `size` bytes of `data`.
inline QString ScratchFile(const char* name, const uint8_t* data, size_t size)
{
    const QString path = QStringLiteral("/dev/shm/quellary-fuzz-%1-%2")
                             .arg(::getpid())
                             .arg(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// A property the target checks does not hold: stop with the reason.
[[noreturn]] inline void PropertyFailed(const char* what)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}
