#pragma once

#include "core/files/worksheet.h"

#include <QString>

#include <functional>

// Excel workbooks (.xlsx, Office Open XML, transitional or strict) read for
// an import: the active sheet, as the workbook's view names it, with its
// values turned into texts by the same rules as the .xls reader's (shared
// and inline strings, numbers, dates by their number format in the
// workbook's date system, TRUE and FALSE, errors as "#N/A" etc., formula
// cells by their cached result).
namespace XlsxReader {

// Whether the file starts as a zip archive does, so that an import can
// tell an .xlsx from an .xls whatever its name says.
bool looksLikeZip(const QString& fileName);

// Throws UserError when the file is no intact workbook: a damaged zip, a
// missing part, XML that is not well-formed or nests without end, a part
// that inflates out of bounds, a cell outside a worksheet, or more values
// than a table holds.
Worksheet ReadActiveSheet(const QString& fileName, const std::function<void()>& afterChunk = {});

} // namespace XlsxReader
