#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Cell and range addresses of a worksheet in the usual A1 form: column
// letters A ... Z, AA ... (a base-26 numbering whose digits are A = 1 ... Z = 26)
// followed by the 1-based row number.
namespace SheetAddress {

struct Cell
{
    int column = 0; // 1-based
    int row = 0;    // 1-based
    bool operator==(const Cell&) const = default;
};

struct Range
{
    Cell first; // top left
    Cell last;  // bottom right
    bool operator==(const Range&) const = default;
};

// Columns and rows of a block of cells.
struct Size
{
    int columns = 0;
    int rows = 0;
    bool operator==(const Size&) const = default;
};

// 1 -> "A", 26 -> "Z", 27 -> "AA", 53 -> "BA"; empty below 1.
QString columnLetters(int column);
// The column number of letters in either case: "A" -> 1, "AA" -> 27; 0 when
// the text is empty, holds anything but letters or names a column past
// INT_MAX.
int columnNumber(QStringView letters);

// "A1:<letters of columns><rows>": the block of that size from A1.
QString blockFromA1(int columns, int rows);
// "B7": the relative name of one cell.
QString cellName(Cell cell);
// The absolute form a sheet reports its used range in: "$A$1:$D$20", or
// "$C$3" for a range of one cell.
QString absoluteAddress(const Range& range);

// Reads a cell name or range with or without "$" marks: "B7", "A1:C12",
// "$A$1:$D$20". The corners may come in any order; the result is ordered.
std::optional<Range> parseRange(QStringView address);

// The size an import gives the table's data for a sheet whose used range
// has this address, counted from A1 so that every value keeps its place:
// the second corner's column and row. An address without a colon is one
// cell and counts as both corners. Each corner is "$" letters "$" digits;
// one leading "$" is dropped, the row is the text after the next "$" and
// must be wholly decimal digits, the column the letters before it. Empty
// when a corner is not of that form.
std::optional<Size> importedSize(QStringView address);

} // namespace SheetAddress
