#pragma once

#include "core/app/user_error.h"

#include <QString>

// Bytes and limits the project file reader and writer share.
namespace ProjectFileBytes {

// Line breaks inside a cell are stored as these bytes so that every cell
// stays on one line of the file.
constexpr char kStoredCr = '\x09';
constexpr char kStoredLf = '\x08';
// Old DOS end-of-file mark: nothing after it is read.
constexpr char kEndOfFile = '\x1A';

inline UserError outOfMemory(const QString& fileName)
{
    return UserError(QStringLiteral("Not enough memory for file %1").arg(fileName));
}

} // namespace ProjectFileBytes
