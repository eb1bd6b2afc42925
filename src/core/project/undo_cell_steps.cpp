/*
 * Undo for edits that overwrite a rectangle of cells. CellsStep copies the texts before the edit
 * in its constructor and the texts after it in done(), then writes back whichever set is wanted.
 * PasteStep keeps the overwritten texts and the pasted text, and redoes by pasting again. Texts
 * are listed row by row, so the rectangle alone tells which cell a text belongs to.
 */
#include "core/project/undo_cell_steps.h"

#include "core/document/paste_text.h"

#include <algorithm>

namespace {

std::vector<CellText> TextsOf(const Table& table, const CellRect& rect)
{
    std::vector<CellText> texts;
    // Both edges are inclusive, hence the + 1: columns 2 to 4 and rows 1 to 2 make 3 * 2 = 6
    // texts.
    texts.reserve(std::size_t(rect.right - rect.left + 1) *
                  std::size_t(rect.bottom - rect.top + 1));
    for (int r = rect.top; r <= rect.bottom; ++r)
        for (int c = rect.left; c <= rect.right; ++c)
            texts.emplace_back(table.cellUtf8(c, r));
    return texts;
}

void WriteTexts(Table& table, const CellRect& rect, const std::vector<CellText>& texts)
{
    std::size_t i = 0;
    // Cells past the end of the list are emptied, so an empty list clears the whole rectangle.
    for (int r = rect.top; r <= rect.bottom; ++r)
        for (int c = rect.left; c <= rect.right; ++c, ++i)
            table.setCellUtf8(c, r, i < texts.size() ? texts[i].bytes() : QByteArrayView());
}

bool AllEmpty(const std::vector<CellText>& texts)
{
    return std::all_of(texts.begin(), texts.end(), [](const CellText& t) { return t.isEmpty(); });
}

CellRect Clipped(CellRect rect, int columns, int rows)
{
    // Only the far edges are cut. In a table of 5 columns, columns 6 to 8 become 6 to 4, which
    // IsEmptyRect() reports as empty.
    rect.right = std::min(rect.right, columns - 1);
    rect.bottom = std::min(rect.bottom, rows - 1);
    return rect;
}

bool IsEmptyRect(const CellRect& rect)
{
    return rect.right < rect.left || rect.bottom < rect.top;
}

} // namespace

CellsStep::CellsStep(const char* nameKey, const Table& table, const CellRect& cells)
    : UndoStep(nameKey, {cells.left, cells.top}), m_cells(cells), m_before(TextsOf(table, cells))
{}

void CellsStep::done(const Table& table)
{
    m_after = TextsOf(table, m_cells);
    // WriteTexts() treats an empty list like a list of empty texts, and bytes() then counts
    // nothing for it.
    if (AllEmpty(m_after))
        m_after.clear();
}

TableChange CellsStep::undo(UndoTarget& target)
{
    WriteTexts(target.table, m_cells, m_before);
    return TableChange::inCells(m_cells);
}

TableChange CellsStep::redo(UndoTarget& target)
{
    WriteTexts(target.table, m_cells, m_after);
    return TableChange::inCells(m_cells);
}

qint64 CellsStep::bytes() const
{
    return CellBytes(m_before) + CellBytes(m_after);
}

PasteStep::PasteStep(const Table& table, const CellRect& written, const QString& text)
    : UndoStep("Paste", {written.left, written.top}), m_written(written),
      m_overwritten(Clipped(written, table.columnCount(), table.rowCount())), m_text(text),
      m_columnsBefore(table.columnCount()), m_rowsBefore(table.rowCount())
{
    // A paste wholly outside the table overwrites nothing, and its inverted rectangle could give
    // TextsOf() a negative size to reserve.
    if (!IsEmptyRect(m_overwritten))
        m_before = TextsOf(table, m_overwritten);
}

TableChange PasteStep::undo(UndoTarget& target)
{
    Table& table = target.table;
    if (!IsEmptyRect(m_overwritten))
        WriteTexts(table, m_overwritten, m_before);
    // Compared before the size is set back, since afterwards it would match.
    const bool grew = table.columnCount() != m_columnsBefore || table.rowCount() != m_rowsBefore;
    table.setRowCount(m_rowsBefore);
    table.setColumnCount(m_columnsBefore);
    return grew ? TableChange::everything() : TableChange::inCells(m_overwritten);
}

TableChange PasteStep::redo(UndoTarget& target)
{
    Table& table = target.table;
    PasteText(table, m_written.left, m_written.top, m_text);
    const bool grew = table.columnCount() != m_columnsBefore || table.rowCount() != m_rowsBefore;
    return grew ? TableChange::everything() : TableChange::inCells(m_written);
}

qint64 PasteStep::bytes() const
{
    return CellBytes(m_before) + qint64(m_text.size()) * qint64(sizeof(QChar));
}
