#pragma once

#include "core/project/undo_step.h"

#include <optional>
#include <vector>

// The numbering column as it was before an edit that renumbers. Nearly
// always it held 1, 2, 3, ..., which renumbering brings back without a copy;
// only otherwise are its texts kept.
class RowNumbers
{
public:
    static RowNumbers of(const Table& table);
    // Puts the numbers back, once the rows are as they were.
    void restore(Table& table) const;
    qint64 bytes() const { return CellBytes(m_texts); }

private:
    std::vector<CellText> m_texts; // empty: the rows were counted 1, 2, 3, ...
};

// A sort: its row order (4 bytes a row) and the numbers before it.
class RowOrderStep : public UndoStep
{
public:
    RowOrderStep(const char* nameKey, std::vector<int> sourceOf, RowNumbers numbers);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override;

private:
    std::vector<int> m_sourceOf;
    RowNumbers m_numbers;
};

// A row or column dragged from one place to another.
class MoveStep : public UndoStep
{
public:
    enum class Line
    {
        Row,
        Column
    };
    MoveStep(Line line, int from, int to, RowNumbers numbers);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override { return m_numbers.bytes(); }

private:
    Line m_line;
    int m_from;
    int m_to;
    RowNumbers m_numbers;
};

// An empty row inserted (and the rows renumbered).
class InsertedRowStep : public UndoStep
{
public:
    InsertedRowStep(const char* nameKey, int row, RowNumbers numbers);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override { return m_numbers.bytes(); }

private:
    int m_row;
    RowNumbers m_numbers;
};

// A removed row: its cells are moved out of the table into the step before
// the row goes, and back when it is undone.
class RemovedRowStep : public UndoStep
{
public:
    // Takes the cells of `row` out of the table; the caller removes the row.
    RemovedRowStep(Table& table, int row, bool renumbers);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override { return CellBytes(m_cells) + m_numbers.bytes(); }

private:
    int m_row;
    bool m_renumbers;
    RowNumbers m_numbers;
    std::optional<int> m_height; // the row's own height, when it had one
    std::vector<CellText> m_cells;
};

// An empty column inserted with its name.
class InsertedColumnStep : public UndoStep
{
public:
    InsertedColumnStep(int column, const QString& name);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override { return qint64(m_name.size()) * 2; }

private:
    int m_column;
    QString m_name;
};

// A removed column, its cells moved out into the step like a removed row's.
class RemovedColumnStep : public UndoStep
{
public:
    // Takes the cells of `column` out of the table; the caller removes it.
    RemovedColumnStep(Table& table, int column);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override { return CellBytes(m_cells); }

private:
    int m_column;
    int m_width;
    std::vector<CellText> m_cells;
};
