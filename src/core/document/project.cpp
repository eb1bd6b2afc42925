/*
 * Carries out the project-level commands: starting a new project, pasting, and the follow-up to
 * edits, moves and selection in the table. Both ways to start a project ask about unsaved changes
 * before they touch anything. Where cells are rewritten here, the change goes out through
 * changed(), which emits tableChanged and hands the same value back to the caller.
 */
#include "core/document/project.h"

#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "core/document/paste_text.h"
#include "core/settings/text_lookup.h"

Project::Project(Questions& questions, TextLookup& texts, QObject* parent)
    : QObject(parent), m_questions(questions), m_texts(texts)
{}

bool Project::ConfirmDiscardUnsaved()
{
    // With nothing unsaved no question is asked, but ProceedFlag is still set, so it never keeps
    // an older refusal.
    if (ProjectModified != 1)
        ProceedFlag = 1;
    else
        ProceedFlag =
            m_questions.confirm(m_texts.MessageTexts.MsgDiscardUnsaved) == Questions::Answer::Yes
                ? 1
                : 0;
    return ProceedFlag == 1;
}

bool Project::NewProject(ProjectKind kind)
{
    // A kind without a template goes to the custom project, which asks for confirmation itself;
    // asking before this branch would ask twice.
    const ProjectTemplate* columns = TemplateFor(kind);
    if (!columns)
        return PrepareCustomProject();
    if (!ConfirmDiscardUnsaved())
        return false;
    ProjectModified = 0;
    ApplyProjectTemplate(m_table, *columns, m_texts);
    m_fileName.clear();
    setTitle(NewProjectCaption(m_texts));
    changed(TableChange::everything());
    emit showRequested(false);
    setStatusText(NewProjectStatusText(m_texts));
    return true;
}

bool Project::PrepareCustomProject()
{
    if (!ConfirmDiscardUnsaved())
        return false;
    ProjectModified = 0;
    emit showRequested(true);
    m_table.setRowCount(2);
    // Empties only the cells outside the fixed rows and columns.
    m_table.clearDataCells();
    changed(TableChange::everything());
    return true;
}

TableChange Project::Paste(const QString& clipboardText)
{
    const int column = m_table.currentColumn();
    const int row = m_table.currentRow();
    // Measured before anything changes, so a refused paste leaves the table and ProjectModified as
    // they were.
    const PastedSize size = PastedTableSize(m_table, column, row, clipboardText);
    if (!Table::fitsLimit(size.columns, size.rows))
        throw UserError(Table::tooLargeText(size.columns, size.rows));
    // Must be taken before PasteText, which grows the table to this size and would make the
    // comparison false.
    const bool grows = size.columns != m_table.columnCount() || size.rows != m_table.rowCount();

    ProjectModified = 1;
    const CellRect written = PasteText(m_table, column, row, clipboardText);
    const TableChange change =
        changed(grows ? TableChange::everything() : TableChange::inCells(written));
    setStatusText(QString());
    return change;
}

void Project::CellEdited(int, int)
{
    ProjectModified = 1;
    setStatusText(QString());
}

TableChange Project::RowMoved(int, int)
{
    ProjectModified = 1;
    m_table.renumber();
    // Column 0 from row 1 down: the numbers just rewritten, without the heading.
    const TableChange change = changed(TableChange::inCells({0, 1, 0, m_table.rowCount() - 1}));
    setStatusText(QString());
    return change;
}

void Project::ColumnMoved(int, int)
{
    ProjectModified = 1;
    setStatusText(QString());
}

TableChange Project::RowsAppendedByEditing()
{
    m_table.renumber();
    return changed(TableChange::inCells({0, 1, 0, m_table.rowCount() - 1}));
}

void Project::CellSelected(int column, int)
{
    m_sortColumn = column;
}

TableChange Project::changed(const TableChange& change)
{
    if (!change.isNone())
        emit tableChanged(change);
    return change;
}

void Project::setTitle(const QString& title)
{
    m_title = title;
    emit titleChanged(title);
}
