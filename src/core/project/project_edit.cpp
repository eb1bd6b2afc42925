// The editing commands of the project: the table work is in the table
// operations, the change flag and status text come from the effects table.
#include "core/project/project.h"

#include "core/app/questions.h"
#include "core/document/row_column_edits.h"
#include "core/document/table_sort.h"
#include "core/settings/text_lookup.h"

TableChange Project::runEditCommand(EditCommand command, EntryPoint entry,
                                    const std::function<TableChange()>& work)
{
    const EditCommandEffects* effects = FindEditCommandEffects(command, entry);
    Q_ASSERT_X(effects, "Project::runEditCommand", "no such entry point");
    if (!effects || !conditionHolds(effects->condition))
        return TableChange::none();
    if (effects->modified == ModifiedEffect::SetFirst)
        markModified();
    const TableChange change = changed(work());
    if (effects->modified == ModifiedEffect::SetAfter)
        markModified();
    if (effects->emptiesStatusText)
        setStatusText(QString());
    return change;
}

bool Project::conditionHolds(EditCondition condition) const
{
    switch (condition) {
    case EditCondition::Always:
    case EditCondition::ClipboardHoldsText: // the command is disabled otherwise
        return true;
    case EditCondition::TwoDataRows:
        return CanDeleteRow(m_table);
    case EditCondition::TwoDataColumns:
        return CanDeleteColumn(m_table);
    case EditCondition::CurrentTextDiffers:
        return m_table.isValidCell(m_table.currentColumn(), m_table.currentRow()) &&
               m_table.cell(m_table.currentColumn(), m_table.currentRow()) != m_textOnEntering;
    }
    return false;
}

QString Project::askColumnName(const char* captionKey, const QString& proposed)
{
    return m_questions.inputText(m_texts.LookupText(QString::fromLatin1(captionKey)),
                                 m_texts.LookupText(QStringLiteral("Please Enter Column Name:")),
                                 proposed);
}

QString Project::Copy() const
{
    return CopyText(m_table, m_table.selection());
}

CutResult Project::Cut(EntryPoint entry)
{
    CutResult result;
    runEditCommand(EditCommand::Cut, entry, [&] {
        result = CutText(m_table, m_table.selection());
        return result.change;
    });
    return result;
}

TableChange Project::InsertRow(EntryPoint entry)
{
    return runEditCommand(EditCommand::InsertRow, entry, [&] { return ::InsertRow(m_table); });
}

TableChange Project::InsertColumn(EntryPoint entry)
{
    return runEditCommand(EditCommand::InsertColumn, entry, [&] {
        const QString name =
            askColumnName("Insert Column", m_texts.LookupText(QStringLiteral("New Column")));
        return ::InsertColumn(m_table, name);
    });
}

TableChange Project::DeleteRow(EntryPoint entry)
{
    return runEditCommand(EditCommand::DeleteRow, entry, [&] { return ::DeleteRow(m_table); });
}

TableChange Project::DeleteColumn(EntryPoint entry)
{
    return runEditCommand(EditCommand::DeleteColumn, entry,
                          [&] { return ::DeleteColumn(m_table); });
}

TableChange Project::RenameColumn(EntryPoint entry)
{
    const QString old = m_table.cell(m_table.currentColumn(), 0);
    const QString name = askColumnName("Rename Column", old);
    // A cancelled question keeps the name: nothing changed, nothing to save.
    if (name == old)
        return TableChange::none();
    return runEditCommand(EditCommand::RenameColumn, entry,
                          [&] { return ::RenameColumn(m_table, name); });
}

TableChange Project::SortAscending(EntryPoint entry)
{
    return runEditCommand(EditCommand::SortAscending, entry,
                          [&] { return SortRows(m_table, m_sortColumn, SortOrder::Ascending); });
}

TableChange Project::SortDescending(EntryPoint entry)
{
    return runEditCommand(EditCommand::SortDescending, entry,
                          [&] { return SortRows(m_table, m_sortColumn, SortOrder::Descending); });
}
