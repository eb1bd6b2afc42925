#pragma once

#include "core/files/project_file.h"

#include <QString>

class Table;

// Writes the table as fixed-width text: one line per row, name row first,
// each ending in CR LF, in UTF-8. Each cell is written up to its first
// CR LF and padded with blanks to the width of its column + 1: the length
// (in characters) of the longest first line, up to the first CR, of its
// cells; a longer text gets no blanks. Trailing blanks are kept. The previous file
// survives a failure; throws UserError "Cannot create file <name>".
// `progress` hears now and then how far the export has got and may throw
// to stop it: nothing is written then.
void ExportTextFile(const Table& table, const QString& fileName, const FileProgress& progress = {});
