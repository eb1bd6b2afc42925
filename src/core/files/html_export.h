#pragma once

#include "core/files/project_file.h"

#include <QString>

class Table;

// Writes the table as one HTML table, each line ending in CR LF, plain
// ASCII (every other character as a numeric character reference):
//   <table border=1>
//   <tr>, a "<td nowrap BGCOLOR="#RRGGBB"><B>...</B></td>" line per column
//   of the name row, </tr>
//   then per further row <tr>, a "<td nowrap>...</td>" line per column
//   (the numbering column's with the BGCOLOR attribute too), </tr>
//   </table><p>
// A cell's content is its text with &, <, > and " as character references
// and each CR as "<br>"; a text naming an address of a scheme safe to
// follow (http, https, ftp, file before "://", or "mailto:", in any case)
// becomes a link to itself, "<A HREF="text">text</A>", unless the text
// itself starts with another scheme; an empty content is "<br>".
// `background` is the colour of the name row and numbering column as
// "#RRGGBB". The previous file survives a failure; throws UserError
// "Cannot create file <name>".
// `progress` hears now and then how far the export has got and may throw
// to stop it: nothing is written then.
void ExportHtmlFile(const Table& table, const QString& fileName, const QString& background,
                    const FileProgress& progress = {});
