// The main window's editing commands: each forwards to the project. Those
// that walk or reorder the whole table (Sort, Find, Undo and Redo of a sort)
// show the wait cursor while they run.
#include "gui/app/main_window.h"

#include "gui/document/document_window.h"
#include "gui/document/find_dialog.h"
#include "gui/document/string_grid.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

// Copied blocks keep CR LF between rows: spreadsheets and editors on this
// platform read it as a line end, and Paste reads it back unchanged.
void putOnClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

void TForm1::Undo1Click()
{
    projectForCommand().Undo();
}

void TForm1::Redo1Click()
{
    projectForCommand().Redo();
}

void TForm1::HistoryChanged()
{
    m_availability.setHistorySteps(m_project.canUndo(), m_project.canRedo());
    applyAvailabilityWhere(
        [this](const QString& name) { return m_availability.needsHistoryStep(name); });
    if (QAction* undo = m_actions.value(QStringLiteral("Undo1")))
        undo->setText(m_project.undoCaption());
    if (QAction* redo = m_actions.value(QStringLiteral("Redo1")))
        redo->setText(m_project.redoCaption());
}

void TForm1::Cut1Click()
{
    putOnClipboard(projectForCommand().Cut(EntryPoint::Menu).text);
}

void TForm1::SpeedItem7Click()
{
    putOnClipboard(projectForCommand().Cut(EntryPoint::Toolbar).text);
}

void TForm1::Copy1Click()
{
    putOnClipboard(projectForCommand().Copy());
}

void TForm1::SpeedItem8Click()
{
    Copy1Click();
}

void TForm1::Paste1Click()
{
    // LF (as text copied on this platform ends its lines), CR LF and a lone
    // CR all end a row, in any mix: the text goes to Paste as it is.
    projectForCommand().Paste(QGuiApplication::clipboard()->text());
}

void TForm1::SpeedItem9Click()
{
    Paste1Click();
}

void TForm1::InsertRow1Click()
{
    projectForCommand().InsertRow(EntryPoint::Menu);
}

void TForm1::InsertRow2Click()
{
    projectForCommand().InsertRow(EntryPoint::ContextMenu);
}

void TForm1::InsertColumn1Click()
{
    projectForCommand().InsertColumn(EntryPoint::Menu);
}

void TForm1::InsertColumn2Click()
{
    projectForCommand().InsertColumn(EntryPoint::ContextMenu);
}

void TForm1::DeleteRow1Click()
{
    projectForCommand().DeleteRow(EntryPoint::Menu);
}

void TForm1::DeleteRow2Click()
{
    projectForCommand().DeleteRow(EntryPoint::ContextMenu);
}

void TForm1::DeleteLastColumn1Click()
{
    projectForCommand().DeleteColumn(EntryPoint::Menu);
}

void TForm1::DeleteColumn1Click()
{
    projectForCommand().DeleteColumn(EntryPoint::ContextMenu);
}

// The main menu's item and the context menu's share name and effects.
void TForm1::RenameColumn1Click()
{
    projectForCommand().RenameColumn(EntryPoint::Menu);
}

// For the rest of the run: the options are not stored, and nothing turns
// editing back on.
void TForm1::SelectMultipleCells1Click()
{
    projectForCommand();
    if (Form2)
        Form2->StringGrid1->setEditingEnabled(false);
}

void TForm1::SortAscending1Click()
{
    projectForCommand().SortAscending(EntryPoint::Menu);
}

void TForm1::SpeedItem12Click()
{
    projectForCommand().SortAscending(EntryPoint::Toolbar);
}

void TForm1::SortDescending1Click()
{
    projectForCommand().SortDescending(EntryPoint::Menu);
}

void TForm1::SpeedItem13Click()
{
    projectForCommand().SortDescending(EntryPoint::Toolbar);
}

// Each Find starts from a fresh dialog, so nothing of an earlier search
// stays in it. It is modeless; it locks the main window while it is up.
void TForm1::Find1Click()
{
    projectForCommand();
    delete Form4;
    Form4 = new TForm4(m_project, m_texts, this);
    Form4->show();
}

void TForm1::SpeedItem11Click()
{
    Find1Click();
}

void TForm1::FindNext1Click()
{
    projectForCommand().FindNext();
}

void TForm1::SpeedItem10Click()
{
    FindNext1Click();
}

void TForm1::Edit2KeyDown()
{
    projectForCommand().QuickFind(m_quickFind->text());
}
