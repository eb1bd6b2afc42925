#pragma once

#include <QByteArray>
#include <QtGlobal>

// How Read Disk writes an entry's size and modification time, the way a file
// manager shows them: "812 B", "1.2 kB", "1.2 MB" (decimal units, one
// decimal place from a kilobyte on) and "2024-03-07 14:05" in local time.
// Plain bytes (ASCII), cheap enough to make for every entry of a large tree.
QByteArray FileSizeText(qint64 bytes);
QByteArray ModifiedText(qint64 secondsSinceEpoch);
