// The Project operations the Wizard runs. The Wizard changes nothing while
// it is open: the custom kind's names are asked and kept aside, and the
// project changes only when the user finishes with a kind. Cancel, Escape
// and closing the Wizard therefore leave the project exactly as it was.
#include "core/app/questions.h"
#include "core/project/project.h"
#include "core/project/undo_table_steps.h"
#include "core/settings/text_lookup.h"

namespace {

constexpr int kFirstCustomColumnWidth = 100;

// The custom kind's table, shaped from the current one: the header row and
// one empty data row, column 0 kept as the numbering column, column 1 100
// pixels wide and the columns after it at the table's default width.
Table customTable(const Table& current, const QStringList& names)
{
    Table table = current.copyOfFirstRows(2);
    table.setRowCount(2);
    table.setFixedRows(1);
    table.setFixedColumns(1);
    table.clearDataCells();
    table.setColumnCount(2);
    table.setColumnWidth(1, kFirstCustomColumnWidth);
    table.setColumnCount(int(names.size()) + 1);
    for (int column = 1; column <= names.size(); ++column)
        table.setCell(column, 0, names.at(column - 1));
    return table;
}

} // namespace

bool Project::PrepareWizard()
{
    return ConfirmDiscardUnsaved();
}

bool Project::PrepareCustomProject()
{
    return ConfirmDiscardUnsaved();
}

QStringList Project::AskColumnNames(int count, const ColumnNaming& naming)
{
    QStringList names;
    for (int column = 1; column <= count; ++column)
        names << m_questions.inputText(naming.caption, naming.prompt,
                                       naming.proposedName(column));
    return names;
}

TableChange Project::FinishCustomProject(const QStringList& names)
{
    // The table before goes into the history whole, moved rather than
    // copied, so that the custom project can be taken back in one step.
    Table built = customTable(m_table, names);
    std::swap(m_table, built);
    record(std::make_unique<SwappedTableStep>("Project Wizard", std::move(built)));
    const TableChange change = changed(TableChange::everything());
    emit showRequested(false);
    setStatusText(NewProjectStatusText(m_texts));
    setTitle(NewProjectCaption(m_texts));
    m_fileName.clear();
    markClean();
    return change;
}
