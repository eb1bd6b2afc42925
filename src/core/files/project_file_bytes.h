#pragma once

#include "core/app/user_error.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>

// Bytes and limits the project file reader and writer share.
namespace ProjectFileBytes {

// Line breaks inside a cell are stored as these bytes so that every cell
// stays on one line of the file.
constexpr char kStoredCr = '\x09';
constexpr char kStoredLf = '\x08';
// Old DOS end-of-file mark: nothing after it is read.
constexpr char kEndOfFile = '\x1A';

// Whether the text holds a byte below `limit` (at most 0x80), looking at
// eight bytes at a time: the bytes the reader and writer may have to change
// are all low, and most texts hold none.
inline bool holdsByteBelow(QByteArrayView text, unsigned char limit)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    const char* p = text.data();
    qsizetype left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if ((word - kOnes * limit) & ~word & (kOnes * 0x80))
            return true;
    }
    for (; left > 0; ++p, --left)
        if (static_cast<unsigned char>(*p) < limit)
            return true;
    return false;
}

inline UserError outOfMemory(const QString& fileName)
{
    return UserError(QStringLiteral("Not enough memory for file %1").arg(fileName));
}

} // namespace ProjectFileBytes
