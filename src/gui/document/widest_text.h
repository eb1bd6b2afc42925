#pragma once

class QFont;
class Table;

// The pixel width of the widest text in a table column (all rows, the header
// included), as Table::widestText measures it, when that is more than
// `atLeast`; otherwise `atLeast`. Fast on a million rows: a cheap upper
// bound from per-character advances rules out the texts that cannot exceed
// `atLeast` or the widest found so far, and only the rest are shaped.
int WidestTextWidth(const Table& table, int column, const QFont& font, int atLeast = 0);
