// The Project operations the Wizard runs: preparing the table while the
// Wizard is open, building and naming the custom kind's columns and
// finishing a custom project.
#include "core/app/questions.h"
#include "core/project/project.h"
#include "core/project/undo_table_steps.h"
#include "core/settings/text_lookup.h"

namespace {

constexpr int kFirstCustomColumnWidth = 100;

} // namespace

bool Project::PrepareWizard()
{
    if (!ConfirmDiscardUnsaved())
        return false;
    keepTableForWizard();
    emit showRequested(true);
    m_table.setRowCount(2);
    m_table.clearDataCells();
    changed(TableChange::everything());
    return true;
}

void Project::keepTableForWizard()
{
    // The Wizard keeps only the first rows; the table before goes into the
    // history whole, moved rather than copied, so that the custom project
    // can be taken back in one step.
    Table kept = m_table.copyOfFirstRows(2);
    std::swap(m_table, kept);
    record(std::make_unique<SwappedTableStep>("Project Wizard", std::move(kept)));
}

TableChange Project::BuildCustomColumns(int count, const ColumnNaming& naming)
{
    // Column 1 keeps its own width; the columns added after it get the
    // table's default width. Column 0 stays the numbering column.
    m_table.setColumnCount(2);
    m_table.setColumnWidth(1, kFirstCustomColumnWidth);
    m_table.setColumnCount(count + 1);
    changed(TableChange::everything());
    for (int column = 1; column <= count; ++column) {
        const QString name =
            m_questions.inputText(naming.caption, naming.prompt, naming.proposedName(column));
        m_table.setCell(column, 0, name);
    }
    return changed(TableChange::everything());
}

void Project::FinishCustomProject()
{
    emit showRequested(false);
    setStatusText(NewProjectStatusText(m_texts));
    setTitle(NewProjectCaption(m_texts));
    m_fileName.clear();
    markClean();
}
