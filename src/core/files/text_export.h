#pragma once

#include <QString>

class Table;

// Writes the table as fixed-width text: one line per row, name row first,
// each ending in CR LF, in UTF-8. Each cell is written up to its first
// CR LF and padded with blanks to the width of its column's longest such
// text (in characters) + 1; trailing blanks are kept. The previous file
// survives a failure; throws UserError "Cannot create file <name>".
void ExportTextFile(const Table& table, const QString& fileName);
