#pragma once

#include "core/document/cell_block.h"
#include "core/document/cell_text.h"
#include "core/document/text_pool.h"

#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

// A rectangle of cells, inclusive on all sides, addressed (column, row).
struct CellRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int column, int row) const
    {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
    bool operator==(const CellRect&) const = default;
};

// The sizes of a table's rows and columns, kept aside and put back whole.
struct TableSizes
{
    std::vector<int> columnWidths;
    std::map<int, int> rowHeights; // the rows whose height is their own
    int uniformRowHeight = 0;

    bool operator==(const TableSizes&) const = default;
};

// A table's rows in a new order, built off the table and put in place in
// one step (Table::rowsInOrder, Table::adoptReorderedRows). It holds the table's
// cells by their bytes, so it never ends their texts.
class ReorderedRows
{
public:
    ReorderedRows() = default;
    ReorderedRows(ReorderedRows&& other) noexcept = default;
    ReorderedRows& operator=(ReorderedRows&& other) noexcept
    {
        if (this != &other) {
            m_numbers.dropWithoutTexts();
            m_cells.dropWithoutTexts();
            m_numbers = std::move(other.m_numbers);
            m_cells = std::move(other.m_cells);
            m_sourceOf = std::move(other.m_sourceOf);
            m_builtFrom = other.m_builtFrom;
            m_builtAt = other.m_builtAt;
        }
        return *this;
    }
    ~ReorderedRows()
    {
        m_numbers.dropWithoutTexts();
        m_cells.dropWithoutTexts();
    }

    // Whether there is nothing to put in place: the order named a row twice,
    // or missed one.
    bool isEmpty() const { return m_sourceOf.empty(); }

private:
    friend class Table;
    // Where and how far the table's two blocks were written when this was
    // built, to know them again when it is adopted.
    struct Origin
    {
        const CellText* numbers = nullptr;
        std::size_t numbersWritten = 0;
        const CellText* cells = nullptr;
        std::size_t cellsWritten = 0;
        bool operator==(const Origin&) const = default;
    };
    CellBlock m_numbers;
    CellBlock m_cells;
    std::vector<int> m_sourceOf;
    Origin m_builtFrom;
    // The table's write generation when this was built.
    quint64 m_builtAt = 0;
};

// A table's write generation. A table that is copied or assigned starts a
// generation no other table has had, so an equal generation means the same
// cells, never a table that merely took another's place.
class WriteGeneration
{
public:
    WriteGeneration() : m_value(fresh()) {}
    WriteGeneration(const WriteGeneration&) noexcept : m_value(fresh()) {}
    WriteGeneration& operator=(const WriteGeneration&) noexcept
    {
        m_value = fresh();
        return *this;
    }
    void bump() { ++m_value; }
    quint64 value() const { return m_value; }

private:
    // Each table gets 2^32 generations of its own before it could meet another's.
    static quint64 fresh() noexcept;
    quint64 m_value;
};

// The catalogue table: a grid of single-line texts addressed (column, row)
// from 0. Row 0 and column 0 are normally fixed: row 0 names the columns,
// column 0 numbers the rows. Plain data and operations, no widgets; the
// view adapter shows it and forwards the user's edits here.
class Table
{
public:
    static constexpr int kDefaultColumnWidth = 150;
    static constexpr int kDefaultRowHeight = 20;

    // Measures a text in the table font, in pixels; supplied by the widget layer.
    using TextWidth = std::function<int(const QString&)>;

    // The largest table the program builds, opens or lets grow: what it can
    // save, it can open again. About 800 MB of cells.
    static constexpr qint64 kMaxCells = 50'000'000;
    // A catalogue has a handful of columns. Every column is a header section
    // the view lays out, so a file that declares millions of them would
    // stall the window for minutes.
    static constexpr qint64 kMaxColumns = 65'536;
    // Whether a table of this many columns and rows stays within the limits.
    static bool fitsLimit(qint64 columns, qint64 rows)
    {
        return columns >= 0 && rows >= 0 && columns <= kMaxColumns && rows <= kMaxCells &&
               columns * rows <= kMaxCells;
    }
    // The message for a growth refused by the limit.
    static QString tooLargeText(qint64 columns, qint64 rows);

    Table();

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    // A count below 1 becomes 1; a fixed count that would leave nothing
    // scrollable is lowered to count - 1. A smaller count drops the columns
    // or rows at the end with their texts, a larger one adds empty ones
    // with the default size.
    void setColumnCount(int count);
    void setRowCount(int count);
    int fixedColumns() const { return m_fixedColumns; }
    int fixedRows() const { return m_fixedRows; }
    void setFixedColumns(int count);
    void setFixedRows(int count);

    QString cell(int column, int row) const { return at(column, row).toString(); }
    void setCell(int column, int row, const QString& text)
    {
        setCellUtf8(column, row, text.toUtf8());
    }
    // The UTF-8 bytes of a cell, for the file formats that work on bytes.
    // The view lasts until the table next changes.
    QByteArrayView cellUtf8(int column, int row) const { return at(column, row).bytes(); }
    void setCellUtf8(int column, int row, QByteArrayView utf8);
    bool isCellEmpty(int column, int row) const { return at(column, row).isEmpty(); }
    bool isValidCell(int column, int row) const
    {
        return column >= 0 && column < m_columns && row >= 0 && row < m_rows;
    }

    // Empties every cell outside the fixed row and column.
    void clearDataCells();
    void clearAllCells();
    // Writes "1", "2", ... into column 0 of every row after the fixed row.
    void renumber() { renumberFrom(1); }
    // The same for the rows from `row` on, when the rows before are numbered.
    void renumberFrom(int row);

    void insertRows(int at, int count);
    // Makes room for `rows` rows in all, so that rows appended up to that
    // count never move the cells. Room that is never written costs no memory.
    void reserveRows(int rows);
    void removeRows(int at, int count);
    void insertColumns(int at, int count);
    void removeColumns(int at, int count);
    // Takes a row (column) out and puts it back so that it ends up at index `to`,
    // carrying its texts and its height (width).
    void moveRow(int from, int to);
    void moveColumn(int from, int to);
    // Reorders all rows at once: row r becomes the row that was at sourceOf[r],
    // carrying its texts and its height. `sourceOf` must be a permutation of
    // 0 .. rowCount() - 1; anything else leaves the table as it was.
    void permuteRows(const std::vector<int>& sourceOf);
    // The same in two steps, for tables too big to reorder while the window
    // waits. rowsInOrder builds the reordered cells and only reads the table,
    // so it may run on another thread while the table is shown; `onRows`
    // hears how many rows are done now and then, and may throw to stop.
    // adoptReorderedRows then puts them in place at once and leaves the old cells
    // in `order`, to be freed where it suits. The table must not change in
    // between: reordered rows built before any change (an edit in place, a
    // compacted pool, cells moved to a bigger block) are never put in place;
    // the order is carried out afresh on the table as it is.
    ReorderedRows rowsInOrder(std::vector<int> sourceOf,
                              const std::function<void(int rowsDone)>& onRows = {}) const;
    void adoptReorderedRows(ReorderedRows& order);

    // Moving cells out of the table and back, for keeping what an edit
    // removes without copying it. A taken row (column) is left empty; put
    // fills an existing one, whose cells must be as many as it has.
    std::vector<CellText> takeRowCells(int row);
    void putRowCells(int row, std::vector<CellText>&& cells);
    std::vector<CellText> takeColumnCells(int column);
    void putColumnCells(int column, std::vector<CellText>&& cells);
    // Takes the rows from `row` to the end out of the table, which keeps
    // the rows before; appendRowCells adds rows holding such cells.
    std::vector<CellText> takeRowsFrom(int row);
    void appendRowCells(std::vector<CellText>&& cells);
    // A table of the first `count` rows, with all of this table's columns,
    // sizes, fixed counts and current cell.
    Table copyOfFirstRows(int count) const;
    // About the memory the table's cells hold, in bytes.
    qint64 memoryBytes() const;
    // Counts every change of the cells or of the table's shape: two equal
    // generations of one table mean it was not written in between.
    quint64 writeGeneration() const { return m_generation.value(); }

    TableSizes sizes() const { return {m_columnWidths, m_rowHeights, m_uniformRowHeight}; }
    // Sizes taken from this table with the same number of columns.
    void setSizes(TableSizes sizes);

    int columnWidth(int column) const { return m_columnWidths[std::size_t(column)]; }
    void setColumnWidth(int column, int width) { m_columnWidths[std::size_t(column)] = width; }
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    // The height of every row that has none of its own, new rows included:
    // 20 until the rows are sized to the font. The view uses it as its
    // uniform section size, so appending rows never creates exceptions.
    int uniformRowHeight() const { return m_uniformRowHeight; }
    // Sets that height; rows with a height of their own keep it.
    void setUniformRowHeight(int height);
    // Rows whose height differs from the uniform one.
    const std::map<int, int>& rowHeightExceptions() const { return m_rowHeights; }

    int currentColumn() const { return m_currentColumn; }
    int currentRow() const { return m_currentRow; }
    // Keeps the current cell inside the data cells.
    void setCurrentCell(int column, int row);
    CellRect selection() const { return m_selection; }
    void setSelection(const CellRect& rect);

    // Width := the widest text of the column, header included, plus "xx".
    void sizeColumn(int column, const TextWidth& textWidth);
    void sizeAllColumns(bool includeFixed, int extra, const TextWidth& textWidth);
    // Every row (row 0 only when asked) gets lineHeight + lineHeight / 4.
    void sizeAllRows(bool includeFixed, int lineHeight);
    // The width of the widest text of the column (all rows, the header
    // included) when that is more than `atLeast`, otherwise `atLeast`. Fast
    // on a million rows: a cheap bound from the texts' bytes rules out the
    // texts that cannot be wider, and only the rest are measured. With
    // `widestRow`, also the row of that text (-1 when no text is wider than
    // `atLeast`).
    int widestText(int column, const TextWidth& textWidth, int atLeast = 0,
                   int* widestRow = nullptr) const;

private:
    // A block of cells with rows of `width` cells: the numbering column, or
    // the others. Row operations work on both.
    struct Band
    {
        CellBlock& cells;
        std::size_t width;
    };
    std::array<Band, 2> bands()
    {
        m_generation.bump();
        return {{{m_numbers, 1}, {m_cells, dataWidth()}}};
    }
    // The columns after the numbering column, one row of m_cells.
    std::size_t dataWidth() const { return std::size_t(m_columns - 1); }
    const CellText& at(int column, int row) const
    {
        return column == 0 ? m_numbers[std::size_t(row)]
                           : m_cells[std::size_t(row) * dataWidth() + std::size_t(column - 1)];
    }
    CellText& at(int column, int row)
    {
        m_generation.bump();
        return column == 0
                   ? m_numbers.writable(std::size_t(row))
                   : m_cells.writable(std::size_t(row) * dataWidth() + std::size_t(column - 1));
    }
    // The rows that may hold text: every row from this one on is empty.
    int writtenRows() const
    {
        const std::size_t width = std::max<std::size_t>(dataWidth(), 1);
        return int(std::max(m_numbers.written(), (m_cells.written() + width - 1) / width));
    }
    ReorderedRows::Origin origin() const
    {
        return {m_numbers.data(), m_numbers.written(), m_cells.data(), m_cells.written()};
    }
    // Moves the cells of rows [first, last) out, each owning its text.
    std::vector<CellText> takeRows(int first, int last);
    void compactPoolIfWasteful();
    void permuteBandRows(const Band& band, const std::vector<int>& sourceOf);
    void permuteRowHeights(const std::vector<int>& sourceOf);
    void reserveRowsWithRoom(int rows);
    void relayoutColumns(int newColumns, const std::function<int(int)>& sourceOf);
    void clampSelection();

    // How many pooled bytes the table gathers before it first looks for
    // garbage in its pool.
    static constexpr std::size_t kFirstPoolCheck = 1024 * 1024;

    // Bumped by every write: each writable cell or band handed out, each
    // block replaced (see writeGeneration).
    WriteGeneration m_generation;
    int m_columns = 0;
    int m_rows = 0;
    int m_fixedColumns = 1;
    int m_fixedRows = 1;
    // Column 0 in a block of its own, the other columns row by row in
    // another: a wide table whose rows hold only their numbers writes one
    // small block, not a page of memory a row. Empty cells are zero bytes
    // that are never written, so rows that hold nothing cost no memory.
    // Texts too long to live in their cell are kept in the pool.
    TextPool m_pool;
    std::size_t m_poolCheckAt = kFirstPoolCheck;
    CellBlock m_numbers;
    CellBlock m_cells;
    std::vector<int> m_columnWidths;
    std::map<int, int> m_rowHeights;
    int m_uniformRowHeight = kDefaultRowHeight;
    int m_currentColumn = 1;
    int m_currentRow = 1;
    CellRect m_selection{1, 1, 1, 1};
};
