#pragma once

#include <QString>

// The target column boxes of the Read Disk dialog. A box takes digits only;
// what it holds is read leniently: text that is not a whole number stands for
// no column, so its fact is not written, and a number beyond the table's
// last column writes nowhere either (the reader leaves such facts out).

// The column a box's text names; 0 (no column) when it is not a whole number.
int ColumnNumber(const QString& text);

// One step of a box's up-down from its text: up (+1) or down (-1), kept within
// 1 .. maximum without wrapping. Text that is not a number comes to 1, and a
// number beyond the maximum comes to the maximum, without a further step.
int StepColumnNumber(const QString& text, int step, int maximum);
