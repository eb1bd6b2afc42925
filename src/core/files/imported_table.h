#pragma once

#include "core/document/table.h"

// What every import does to the table it has read, once it is whole: the
// data columns get their widest text + "xx" + 1 pixel, the numbering column
// 40. Measuring needs the window's font, so this runs on the window's
// thread, after the reading that may run on another.
void SizeImportedColumns(Table& table, const Table::TextWidth& textWidth);
