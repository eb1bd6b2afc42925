#include "core/project/project.h"

#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "core/document/paste_text.h"
#include "core/project/undo_cell_steps.h"
#include "core/project/undo_table_steps.h"
#include "core/settings/text_lookup.h"

namespace {

constexpr int kStartupNumberingWidth = 40;

} // namespace

Project::Project(Questions& questions, TextLookup& texts, QObject* parent)
    : Project(questions, LongWorkRunner::current(), texts, parent)
{}

Project::Project(Questions& questions, LongWorkRunner& longWork, TextLookup& texts, QObject* parent)
    : QObject(parent), m_questions(questions), m_longWork(longWork), m_texts(texts)
{}

void Project::markModified()
{
    setModified(true);
}

void Project::markClean()
{
    m_history.markSaved();
    setModified(false);
}

void Project::setModified(bool modified)
{
    if (ProjectModified == modified)
        return;
    ProjectModified = modified;
    emit modifiedChanged(modified);
}

bool Project::ConfirmDiscardUnsaved()
{
    return goOnDespiteUnsaved(
        [this] { return m_questions.confirm(m_texts.MessageTexts.MsgDiscardUnsaved); });
}

bool Project::goOnDespiteUnsaved(const std::function<Questions::Answer()>& ask)
{
    return !ProjectModified || ask() == Questions::Answer::Yes;
}

bool Project::NewProject(ProjectKind kind)
{
    const ProjectTemplate* columns = TemplateFor(kind);
    if (!columns)
        return PrepareCustomProject();
    if (!ConfirmDiscardUnsaved())
        return false;
    NewProjectDiscarding(kind);
    return true;
}

void Project::NewProjectDiscarding(ProjectKind kind)
{
    const ProjectTemplate* columns = TemplateFor(kind);
    Q_ASSERT(columns);
    if (!columns)
        return;
    StartNewHistory();
    markClean();
    ApplyProjectTemplate(m_table, *columns, m_texts);
    m_fileName.clear();
    setTitle(NewProjectCaption(m_texts));
    changed(TableChange::everything());
    emit showRequested(false);
    setStatusText(NewProjectStatusText(m_texts));
}

bool Project::PrepareCustomProject()
{
    if (!ConfirmDiscardUnsaved())
        return false;
    markClean();
    keepTableForWizard();
    emit showRequested(true);
    m_table.setRowCount(2);
    m_table.setFixedRows(1);
    m_table.setFixedColumns(1);
    m_table.clearDataCells();
    changed(TableChange::everything());
    return true;
}

TableChange Project::Paste(const QString& clipboardText)
{
    const int column = m_table.currentColumn();
    const int row = m_table.currentRow();
    const PastedSize size = PastedTableSize(m_table, column, row, clipboardText);
    if (!Table::fitsLimit(size.columns, size.rows))
        throw UserError(Table::tooLargeText(size.columns, size.rows));
    const bool grows = size.columns != m_table.columnCount() || size.rows != m_table.rowCount();

    markModified();
    auto step = std::make_unique<PasteStep>(m_table, size.written, clipboardText);
    const CellRect written = PasteText(m_table, column, row, clipboardText);
    record(std::move(step));
    const TableChange change =
        changed(grows ? TableChange::everything() : TableChange::inCells(written));
    setStatusText(QString());
    return change;
}

void Project::PrepareFirstShowing()
{
    m_table.renumber();
    m_table.setColumnWidth(0, kStartupNumberingWidth);
    // No redraw yet: the new project or the Wizard that follows at once
    // redraws the whole table anyway.
}

void Project::ChangeFont(const FontSettings& font)
{
    record(std::make_unique<FontStep>(m_settings, std::nullopt));
    m_settings.font = font;
    markModified();
}

void Project::setStatusText(const QString& text)
{
    m_statusText = text;
    emit statusTextChanged(text);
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
