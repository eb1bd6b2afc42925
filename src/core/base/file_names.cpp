/*
 * Compares two names as strings only, without resolving paths or asking the file system.
 */
#include "core/base/file_names.h"

bool SameFileName(const QString& a, const QString& b, FileNameCase rule)
{
    const Qt::CaseSensitivity sensitivity =
        rule == FileNameCase::Sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return a.compare(b, sensitivity) == 0;
}
