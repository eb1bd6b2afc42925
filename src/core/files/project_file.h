#pragma once

#include <QString>

class Table;

// Project files (*.qlx): a dimension line "C,R", one "cw i,w" line per
// column and one "c,r,text" line per non-empty cell, each ending in CR LF.
// Cell texts are written as UTF-8 with CR stored as byte 09 and LF as 08.

// Writes the whole table. The previous file survives a failed write (the new
// contents go to a temporary file that replaces it only when complete);
// throws UserError when the file cannot be written.
void SaveToProjectFile(const Table& table, const QString& fileName);

// Reads the file into the table: counts, column widths and the texts of the
// cells it lists; everything else of the table stays as it was. Throws
// UserError "File <name> not found" when the file cannot be opened, and a
// UserError when it asks for a table too large to hold; the table is then
// unchanged.
void LoadFromProjectFile(Table& table, const QString& fileName);
