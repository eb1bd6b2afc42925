#pragma once

#include <QString>

// Whether two spellings of a file name reach the same file depends on the
// file system: Linux keeps Tapes.qlx and tapes.qlx apart, while Windows and
// (by default) macOS treat them as one file.
enum class FileNameCase
{
    Sensitive,
    Insensitive
};

inline constexpr FileNameCase kPlatformFileNameCase =
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    FileNameCase::Insensitive;
#else
    FileNameCase::Sensitive;
#endif

// True when both names denote the same file under the given rule.
bool SameFileName(const QString& a, const QString& b, FileNameCase rule = kPlatformFileNameCase);
