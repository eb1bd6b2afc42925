#pragma once

#include "core/project/undo_step.h"

#include <vector>

// Texts written over a rectangle of cells (a typed cell, Cut, Esc, Rename
// Column): the texts before, and the texts after unless the change emptied
// the cells. Made before the change, completed by done() after it.
class CellsStep : public UndoStep
{
public:
    CellsStep(const char* nameKey, const Table& table, const CellRect& cells);
    // Keeps the texts the change wrote.
    void done(const Table& table);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override;

private:
    CellRect m_cells;
    std::vector<CellText> m_before;
    std::vector<CellText> m_after; // empty: the change emptied the cells
};

// A paste: the texts it overwrote and the size it grew from; doing it again
// pastes the same text again.
class PasteStep : public UndoStep
{
public:
    // `written` is the rectangle the paste will write, which may reach past
    // the table as it is now.
    PasteStep(const Table& table, const CellRect& written, const QString& text);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override;

private:
    CellRect m_written;
    CellRect m_overwritten; // the part of m_written inside the table before
    QString m_text;
    int m_columnsBefore;
    int m_rowsBefore;
    std::vector<CellText> m_before;
};
