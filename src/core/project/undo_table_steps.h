#pragma once

#include "core/project/undo_row_steps.h"
#include "core/project/undo_step.h"

#include <optional>

// A reader's run (Read Disk, Read Music CD): rows appended at the end, the
// columns sized and the rows renumbered. Made when the run starts; undoing it
// moves the appended rows out of the table into the step, redoing moves them
// back.
class AppendedRowsStep : public UndoStep
{
public:
    AppendedRowsStep(const char* nameKey, const Table& table);

    TableChange undo(UndoTarget& target) override;
    TableChange redo(UndoTarget& target) override;
    qint64 bytes() const override;

private:
    int m_rowsBefore;
    TableSizes m_otherSizes;      // before the run while done, after it while undone
    RowNumbers m_otherNumbers;    // the same for the numbering column
    std::vector<CellText> m_rows; // the appended rows while undone
};

// A table put in place of another (the Wizard's custom build): the step
// holds the other table, moved, and undo and redo swap the two.
class SwappedTableStep : public UndoStep
{
public:
    SwappedTableStep(const char* nameKey, Table other);

    TableChange undo(UndoTarget& target) override { return swap(target); }
    TableChange redo(UndoTarget& target) override { return swap(target); }
    qint64 bytes() const override { return m_bytes; }

private:
    TableChange swap(UndoTarget& target);

    Table m_other;
    qint64 m_bytes;
};

// An import (.xls, .xlsx, CSV): the table read from the file in place of
// the project, which lost its file name and got the "Imported Project"
// title. Undo and redo swap the tables, the file names and the titles.
class ImportStep : public SwappedTableStep
{
public:
    ImportStep(Table before, QString fileName, QString title)
        : SwappedTableStep("Import", std::move(before)), m_fileName(std::move(fileName)),
          m_title(std::move(title))
    {}

    TableChange undo(UndoTarget& target) override { return swapAll(target); }
    TableChange redo(UndoTarget& target) override { return swapAll(target); }

private:
    TableChange swapAll(UndoTarget& target)
    {
        std::swap(target.fileName, m_fileName);
        std::swap(target.title, m_title);
        return SwappedTableStep::undo(target);
    }

    QString m_fileName;
    QString m_title;
};

// The Font command: the three fonts it sets, and the sizes of rows and
// columns when it sized them. Undo and redo swap them with the project's.
class FontStep : public UndoStep
{
public:
    FontStep(const DocumentSettings& settings, std::optional<TableSizes> sizes);

    TableChange undo(UndoTarget& target) override { return swap(target); }
    TableChange redo(UndoTarget& target) override { return swap(target); }
    qint64 bytes() const override;
    bool changesSettings() const override { return true; }

private:
    TableChange swap(UndoTarget& target);

    FontSettings m_font;
    FontSettings m_printFont;
    FontSettings m_headerFont;
    std::optional<TableSizes> m_sizes;
};
