/*
 * Carries the project's shared state through its commands: the change flag, the unsaved-changes
 * question, starting a new project, pasting, and the signals that keep the windows in step.
 * Commands that alter the table pass a TableChange to changed(), which tells the view and then
 * renews the text Esc returns to. Undo steps are built before the change they take back, so that
 * order must be kept.
 */
#include "core/project/project.h"

#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "core/document/paste_text.h"
#include "core/project/undo_cell_steps.h"
#include "core/project/undo_table_steps.h"
#include "core/settings/text_lookup.h"

#include <QScopeGuard>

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
    followFileName();
    m_history.markSaved();
    setModified(false);
}

void Project::setModified(bool modified)
{
    // Setting the same value again emits nothing; otherwise the new value is stored before the
    // signal, so slots that ask isModified() see it.
    if (ProjectModified == modified)
        return;
    ProjectModified = modified;
    emit modifiedChanged(modified);
}

bool Project::ConfirmDiscardUnsaved()
{
    return askAboutUnsaved(QString(), m_texts.MessageTexts.MsgDiscardUnsaved);
}

bool Project::ConfirmQuitUnsaved()
{
    return askAboutUnsaved(QString(), m_texts.MessageTexts.MsgQuitUnsaved);
}

// An unmodified project goes on without a question. Any answer other than Yes or Save counts as
// staying.
bool Project::askAboutUnsaved(const QString& caption, const QString& question)
{
    if (!ProjectModified)
        return true;
    switch (
        m_questions.confirmUnsaved(caption, question, m_texts.LookupText(QStringLiteral("Save")))) {
    case Questions::Answer::Yes:
        return true;
    case Questions::Answer::Save:
        return saveBeforeGoingOn();
    default:
        return false;
    }
}

bool Project::saveBeforeGoingOn()
{
    // Save As when the project has no file yet; a cancelled dialog, a
    // cancelled or failed write keep the project and stop the command.
    try {
        // Both parts are needed: a Save that returns true but leaves the change flag set does not
        // let the command go on.
        return Save() && !ProjectModified;
    } catch (const UserError& error) {
        ReportError(m_questions, error.text());
    } catch (const WorkCancelled&) {
    }
    return false;
}

bool Project::NewProject(ProjectKind kind)
{
    const ProjectTemplate* columns = TemplateFor(kind);
    // Branches before the question below because the custom kind asks its own; asking first could
    // put it to the user twice.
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
    // The history is emptied before markClean, so that the saved mark is set in the new history
    // and not in the one being dropped.
    StartNewHistory();
    markClean();
    ApplyProjectTemplate(m_table, *columns, m_texts);
    m_fileName.clear();
    // Needs the file name cleared first, since setTitle lets the lock and disk state follow it.
    setTitle(NewProjectCaption(m_texts));
    changed(TableChange::everything());
    emit showRequested(false);
    setStatusText(NewProjectStatusText(m_texts));
}

TableChange Project::Paste(const QString& clipboardText)
{
    const int column = m_table.currentColumn();
    const int row = m_table.currentRow();
    const PastedSize size = PastedTableSize(m_table, column, row, clipboardText);
    // Tested before anything is touched, so a refused paste leaves the flag, the table and the
    // history alone.
    if (!Table::fitsLimit(size.columns, size.rows))
        throw UserError(Table::tooLargeText(size.columns, size.rows));
    // Must be worked out before PasteText changes the counts. In a table of 3 columns and 5 rows,
    // a paste needing 4 columns makes this true and the whole view is told; one that stays within
    // 3 by 5 reports only the written cells.
    const bool grows = size.columns != m_table.columnCount() || size.rows != m_table.rowCount();

    markModified();
    m_cellBeforeChange = {column, row};
    // Resets the remembered cell on every way out, a throw from PasteText included.
    const auto commandEnded = qScopeGuard([this] { m_cellBeforeChange = {}; });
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
    // Recorded before the assignment below, while the settings still hold the old font.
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
    if (change.isNone())
        return change;
    emit tableChanged(change);
    // Rows that came or went may have put another text under the current
    // cell: Esc returns to that text, never to the one of the cell before.
    // Taken after the view followed: while rows go, the view's current
    // index passes over a neighbouring row.
    if (change.kind != TableChange::Kind::Cells)
        keepCurrentTextForEsc();
    return change;
}

// Enters the current cell anew, so CellEntered stays the one place that takes the text for Esc.
void Project::keepCurrentTextForEsc()
{
    CellEntered(m_table.currentColumn(), m_table.currentRow());
}

void Project::setTitle(const QString& title)
{
    followFileName();
    m_title = title;
    emit titleChanged(title);
}
