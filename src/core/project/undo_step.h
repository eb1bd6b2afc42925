#pragma once

#include "core/app/long_work.h"
#include "core/document/table.h"
#include "core/document/table_change.h"
#include "core/document/table_find.h"
#include "core/settings/document_settings.h"

#include <QString>

#include <functional>

// What an undo step works on: the project's table and its settings, and
// where to run work that may take long; the project's file name and title
// for a step that replaced the whole project (an import).
struct UndoTarget
{
    Table& table;
    DocumentSettings& settings;
    LongWorkRunner& longWork;
    QString& fileName;
    QString& title;
};

// One change of the project that can be taken back and done again. Each
// kind keeps the least it needs: what the change removed or overwrote, and
// enough to repeat it. undo() runs on the table as the change left it,
// redo() on the table as undo() left it.
class UndoStep
{
public:
    // `nameKey` is the English name of the command, also its language key;
    // `where` is the cell to show after the step is undone or redone.
    UndoStep(const char* nameKey, CellPosition where) : m_nameKey(nameKey), m_where(where) {}
    virtual ~UndoStep() = default;
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    virtual TableChange undo(UndoTarget& target) = 0;
    virtual TableChange redo(UndoTarget& target) = 0;
    // The memory the step holds, in bytes.
    virtual qint64 bytes() const = 0;
    // Whether undo and redo change the document's settings (the fonts).
    virtual bool changesSettings() const { return false; }

    QString nameKey() const { return QString::fromLatin1(m_nameKey); }
    CellPosition where() const { return m_where; }
    // The current cell when the step was recorded, which Undo makes current
    // again; Redo shows where().
    CellPosition cellBefore() const { return m_cellBefore; }
    void setCellBefore(CellPosition cell) { m_cellBefore = cell; }

private:
    const char* m_nameKey;
    CellPosition m_where;
    CellPosition m_cellBefore;
};

// The memory of texts kept aside.
qint64 CellBytes(const std::vector<CellText>& cells);
