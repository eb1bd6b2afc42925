/*
 * Converts between spreadsheet addresses as text and column and row numbers counted from 1. Column
 * letters act as base-26 digits running from 1 to 26, with no zero, so 0 is free to mean "no
 * column". Parsing splits an address at its first colon and reads each corner by itself; a corner
 * whose column or row cannot be read makes the whole result empty.
 */
#include "core/files/sheet_address.h"

#include <algorithm>
#include <climits>

namespace SheetAddress {

namespace {

bool isAsciiLetter(QChar ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// A row number: decimal digits only, 1 ... INT_MAX.
std::optional<int> rowNumber(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar ch : digits) {
        if (!isAsciiDigit(ch))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
        // Checked after each digit, so the value is at most INT_MAX before the next multiplication
        // and the 64-bit sum cannot overflow, however long the text.
        if (value > INT_MAX)
            return std::nullopt;
    }
    if (value < 1)
        return std::nullopt;
    return int(value);
}

// "B7", "$B$7", "B$7" or "$B7".
std::optional<Cell> parseCellName(QStringView name)
{
    if (name.startsWith(u'$'))
        name = name.mid(1);
    qsizetype letters = 0;
    while (letters < name.size() && isAsciiLetter(name[letters]))
        ++letters;
    QStringView digits = name.mid(letters);
    if (digits.startsWith(u'$'))
        digits = digits.mid(1);
    // Without letters this gives 0, so a bare "7" is refused below.
    const int column = columnNumber(name.left(letters));
    const auto row = rowNumber(digits);
    if (column == 0 || !row)
        return std::nullopt;
    return Cell{column, *row};
}

// One corner of a used-range address: one leading "$" dropped, then the
// column letters up to the next "$" and the row number after it.
std::optional<Cell> parseAbsoluteCorner(QStringView corner)
{
    if (corner.startsWith(u'$'))
        corner = corner.mid(1);
    // The "$" before the row is required here: "$B$7" and "B$7" are read, "B7" and "$B7" are not.
    const qsizetype dollar = corner.indexOf(u'$');
    if (dollar < 0)
        return std::nullopt;
    const int column = columnNumber(corner.left(dollar));
    const auto row = rowNumber(corner.mid(dollar + 1));
    if (column == 0 || !row)
        return std::nullopt;
    return Cell{column, *row};
}

} // namespace

QString columnLetters(int column)
{
    QString letters;
    // Last letter first: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1 gives "A", making "AB".
    // Subtracting 1 lets 26 come out as "Z". A column below 1 gives empty text.
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

int columnNumber(QStringView letters)
{
    if (letters.isEmpty())
        return 0;
    qint64 number = 0;
    for (const QChar ch : letters) {
        if (!isAsciiLetter(ch))
            return 0;
        // "AB" goes 1, then 1 * 26 + 2 = 28.
        number = number * 26 + (ch.toUpper().unicode() - u'A' + 1);
        if (number > INT_MAX)
            return 0;
    }
    return int(number);
}

QString blockFromA1(int columns, int rows)
{
    return QStringLiteral("A1:") + cellName({columns, rows});
}

QString cellName(Cell cell)
{
    return columnLetters(cell.column) + QString::number(cell.row);
}

QString absoluteAddress(const Range& range)
{
    const auto absolute = [](Cell cell) {
        return QStringLiteral("$%1$%2").arg(columnLetters(cell.column)).arg(cell.row);
    };
    if (range.first == range.last)
        return absolute(range.first);
    return absolute(range.first) + u':' + absolute(range.last);
}

std::optional<Range> parseRange(QStringView address)
{
    const qsizetype colon = address.indexOf(u':');
    const auto first = parseCellName(colon < 0 ? address : address.left(colon));
    const auto last = colon < 0 ? first : parseCellName(address.mid(colon + 1));
    if (!first || !last)
        return std::nullopt;
    // Corners may come in any order: "C5:A9" becomes columns 1 to 3, rows 5 to 9.
    return Range{{std::min(first->column, last->column), std::min(first->row, last->row)},
                 {std::max(first->column, last->column), std::max(first->row, last->row)}};
}

std::optional<Size> importedSize(QStringView address)
{
    const qsizetype colon = address.indexOf(u':');
    // The first corner must be readable but does not reduce the size, which counts from A1:
    // "$B$2:$D$9" gives 4 columns and 9 rows.
    if (colon >= 0 && !parseAbsoluteCorner(address.left(colon)))
        return std::nullopt;
    const auto last = parseAbsoluteCorner(colon < 0 ? address : address.mid(colon + 1));
    if (!last)
        return std::nullopt;
    return Size{last->column, last->row};
}

} // namespace SheetAddress
