/*
 * Undoes and redoes changes to the table and fonts by trading state with the project. After each
 * call a step holds the opposite state, so undo and redo must alternate, beginning with undo.
 * Appended rows are moved out and back, while whole tables and fonts are swapped.
 */
#include "core/project/undo_table_steps.h"

#include <utility>

namespace {

qint64 SizesBytes(const TableSizes& sizes)
{
    // A map node holds its two ints beside three pointers and a colour.
    constexpr qint64 kMapNodeBytes = 48;
    // Three widths and two heights give 12 + 96 = 108 bytes with four-byte ints.
    return qint64(sizes.columnWidths.size() * sizeof(int)) +
           qint64(sizes.rowHeights.size()) * kMapNodeBytes;
}

} // namespace

// Must run before the rows are appended: with 10 rows then, undo later takes out index 10 onwards.
AppendedRowsStep::AppendedRowsStep(const char* nameKey, const Table& table)
    : UndoStep(nameKey, {table.fixedColumns(), table.rowCount()}), m_rowsBefore(table.rowCount()),
      m_otherSizes(table.sizes()), m_otherNumbers(RowNumbers::of(table))
{}

TableChange AppendedRowsStep::undo(UndoTarget& target)
{
    Table& table = target.table;
    // Numbers and sizes are read while the appended rows are still there, because redo puts them
    // back.
    RowNumbers after = RowNumbers::of(table);
    TableSizes sizesAfter = table.sizes();
    m_rows = table.takeRowsFrom(m_rowsBefore);
    table.setSizes(std::exchange(m_otherSizes, std::move(sizesAfter)));
    m_otherNumbers.restore(table);
    m_otherNumbers = std::move(after);
    return TableChange::everything();
}

TableChange AppendedRowsStep::redo(UndoTarget& target)
{
    Table& table = target.table;
    RowNumbers before = RowNumbers::of(table);
    TableSizes sizesBefore = table.sizes();
    // Rows return first, as the sizes and numbers put back next describe the longer table.
    table.appendRowCells(std::move(m_rows));
    m_rows.clear();
    table.setSizes(std::exchange(m_otherSizes, std::move(sizesBefore)));
    m_otherNumbers.restore(table);
    m_otherNumbers = std::move(before);
    return TableChange::everything();
}

qint64 AppendedRowsStep::bytes() const
{
    return CellBytes(m_rows) + SizesBytes(m_otherSizes) + m_otherNumbers.bytes();
}

// The base is built first, so the current cell is read before the table is moved.
SwappedTableStep::SwappedTableStep(const char* nameKey, Table other)
    : UndoStep(nameKey, {other.currentColumn(), other.currentRow()}), m_other(std::move(other)),
      m_bytes(m_other.memoryBytes())
{}

TableChange SwappedTableStep::swap(UndoTarget& target)
{
    std::swap(target.table, m_other);
    m_bytes = m_other.memoryBytes();
    return TableChange::everything();
}

FontStep::FontStep(const DocumentSettings& settings, std::optional<TableSizes> sizes)
    : UndoStep("Font", {-1, -1}), m_font(settings.font), m_printFont(settings.printSettings.font),
      m_headerFont(settings.printSettings.headerFont), m_sizes(std::move(sizes))
{}

TableChange FontStep::swap(UndoTarget& target)
{
    std::swap(m_font, target.settings.font);
    std::swap(m_printFont, target.settings.printSettings.font);
    std::swap(m_headerFont, target.settings.printSettings.headerFont);
    // Without stored sizes the table stays untouched.
    if (!m_sizes)
        return TableChange::none();
    TableSizes current = target.table.sizes();
    target.table.setSizes(std::move(*m_sizes));
    m_sizes = std::move(current);
    return TableChange::everything();
}

qint64 FontStep::bytes() const
{
    return qint64(sizeof(FontStep)) + (m_sizes ? SizesBytes(*m_sizes) : 0);
}
