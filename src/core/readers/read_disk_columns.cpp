#include "core/readers/read_disk_columns.h"

#include <algorithm>

int ColumnNumber(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number > 0 ? number : 0;
}

int StepColumnNumber(const QString& text, int step, int maximum)
{
    const int top = std::max(1, maximum);
    const int number = ColumnNumber(text);
    // A box out of range first comes back into it.
    if (number < 1 || number > top)
        return std::clamp(number, 1, top);
    return std::clamp(number + step, 1, top);
}
