#pragma once

#include "core/app/long_work.h"
#include "core/app/questions.h"
#include "core/document/copy_text.h"
#include "core/document/table.h"
#include "core/document/table_change.h"
#include "core/document/table_find.h"
#include "core/document/table_sort.h"
#include "core/files/file_fingerprint.h"
#include "core/files/project_file_lock.h"
#include "core/project/custom_project.h"
#include "core/project/edit_command_effects.h"
#include "core/project/project_templates.h"
#include "core/project/undo_history.h"
#include "core/settings/document_settings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class TextLookup;

// The one catalogue of the run: the table, its file name, the change flag,
// the document's settings and the state of sorting and searching. Every
// command's rules live in an operation here; an operation tells what it did
// to the table (TableChange, also sent as tableChanged) so that the view can
// follow, and reports status texts and title changes through signals.
class Project : public QObject
{
    Q_OBJECT
public:
    // Long work runs through the runner installed for the run
    // (LongWorkRunner::current) unless one is given.
    Project(Questions& questions, TextLookup& texts, QObject* parent = nullptr);
    Project(Questions& questions, LongWorkRunner& longWork, TextLookup& texts,
            QObject* parent = nullptr);

    Table& table() { return m_table; }
    const Table& table() const { return m_table; }
    DocumentSettings& settings() { return m_settings; }
    const DocumentSettings& settings() const { return m_settings; }
    Questions& questions() { return m_questions; }
    TextLookup& texts() { return m_texts; }
    const TextLookup& texts() const { return m_texts; }

    // Whether the table holds changes that are not saved. Only the
    // project's operations change it; modifiedChanged tells the windows.
    bool isModified() const { return ProjectModified; }
    void markModified();
    void markClean();

    // Undo and Redo (project_undo.cpp). Every operation that changes the
    // table records how to take itself back; Undo and Redo move through
    // those steps, show the cell they changed and set the change flag from
    // whether the table is back at the state last saved or opened.
    TableChange Undo();
    TableChange Redo();
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // "Undo Paste", "Redo Sort Ascending", or "Undo" and "Redo" alone when
    // there is nothing to undo or redo; translated.
    QString undoCaption() const;
    QString redoCaption() const;
    UndoHistory& history() { return m_history; }
    // Forgets every step: the table was replaced (New, Open, an import).
    // Each operation that replaces the table calls it.
    void StartNewHistory();

    // The project file; empty until the project is saved or opened.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString title() const { return m_title; }

    // The column the sorts use: the column of the cell selected last.
    int sortColumn() const { return m_sortColumn; }

    // Asks MsgDiscardUnsaved while the project is modified; returns
    // whether to go on: Yes, or Save (Save As without a file name) when the
    // save succeeded.
    bool ConfirmDiscardUnsaved();
    // The same with MsgQuitUnsaved, for closing and quitting.
    bool ConfirmQuitUnsaved();

    // A new project of a fixed kind (Custom prepares the Wizard's build);
    // false when the user kept the unsaved project.
    bool NewProject(ProjectKind kind);
    // A new project of a fixed kind without the unsaved-changes question:
    // the Wizard's own steps, whose user has already chosen.
    void NewProjectDiscarding(ProjectKind kind);
    // The question before the Wizard opens for the custom kind (New Project
    // > Custom Project); nothing else changes until the Wizard finishes.
    bool PrepareCustomProject();
    // The Wizard command's question before the Wizard opens; nothing else
    // changes, so a Wizard left without finishing leaves the project as it
    // was (table, file name, title, change flag, history).
    bool PrepareWizard();
    // Asks the custom kind's column names, left to right, through an input
    // box whose Cancel keeps the proposed name. The project does not change.
    QStringList AskColumnNames(int count, const ColumnNaming& naming);
    // The end of a custom project: one column per name (column 1 100 pixels
    // wide), one empty data row, the document window maximized, the caption
    // and status text of a new project, no file name, nothing unsaved. The
    // table before is one undoable step.
    TableChange FinishCustomProject(const QStringList& names);

    // Writes clipboard text at the current cell. A paste that would grow the
    // table past its limit is refused with a UserError and changes nothing.
    TableChange Paste(const QString& clipboardText);

    // Editing commands (project_edit.cpp). Each runs its table operation
    // with the change flag and status text of its entry point as the
    // effects table gives them; a command whose condition fails does nothing.
    // The clipboard text of the selection.
    QString Copy() const;
    // Empties the selection; `text` is for the clipboard.
    CutResult Cut(EntryPoint entry);
    TableChange InsertRow(EntryPoint entry);
    // Asks for the new column's name; a cancelled question still inserts.
    TableChange InsertColumn(EntryPoint entry);
    TableChange DeleteRow(EntryPoint entry);
    TableChange DeleteColumn(EntryPoint entry);
    // Asks for the current column's new name, proposing the old one; the
    // old name again (a cancelled question) changes nothing.
    TableChange RenameColumn(EntryPoint entry);
    TableChange SortAscending(EntryPoint entry);
    TableChange SortDescending(EntryPoint entry);

    // Searching (project_find.cpp). A hit becomes the current cell; nothing
    // else changes. FindFirst leaves the not-found message to its caller
    // (the Find dialog words it itself); FindNext and QuickFind show
    // MessageTexts' "Text Not Found!".
    CellPosition FindFirst(const QString& text, FindOptions options);
    CellPosition FindNext();
    CellPosition QuickFind(const QString& text);
    const FindState& findState() const { return m_find; }

    // What the user does in the grid itself (project_grid.cpp), with the
    // change flag and status text of the grid's entry point in the effects
    // table. The grid turns keys, its cell editor and header drags into
    // these and follows the change they return.
    // A text typed into a cell; a cell holds one line, so line breaks
    // become blanks. The same text as before changes nothing.
    TableChange EditCell(int column, int row, const QString& text);
    // A row (column) dragged by its fixed cell from `from` to `to`, its
    // height (width) going with it; rows are renumbered.
    TableChange MoveRow(int from, int to);
    TableChange MoveColumn(int from, int to);
    // The Insert key: one empty row after the current one, which becomes
    // the current row; renumbered. Throws UserError, changing nothing, past
    // the table's size limit.
    TableChange InsertRowAfterCurrent();
    // The Delete key: removes the current row while two data rows remain.
    // No renumbering.
    TableChange DeleteCurrentRow();
    // Enter in the last cell: one empty row at the end; renumbered. Throws
    // UserError, changing nothing, past the table's size limit.
    TableChange AppendRow();
    // Esc: the current cell gets back the text it had when it became current.
    TableChange RestoreCurrentText();

    // The view's state, set by the user in the grid; no text changes, so
    // the change flag stays.
    // The grid shows (column, row) as its current cell: Esc returns to the
    // text it holds now.
    void CellEntered(int column, int row);
    // The current cell moved by cell selection: the sort column follows.
    void SelectCell(int column, int row);
    // The current cell moved by a selection through the fixed cells: the
    // sort column stays.
    void FocusCell(int column, int row);
    void SetSelection(const CellRect& selection);
    void SetColumnWidth(int column, int width);
    void SetRowHeight(int row, int height);

    // File commands (project_files.cpp). A failed read or write throws
    // UserError and leaves the table, the file name, the title and the
    // change flag as they were.
    enum class ExportFormat
    {
        Text,
        Html,
        Workbook
    };
    // The starting folder shared by the Open, Save and import dialogs:
    // the folder of the project file or export used last.
    QString startingFolder() const { return m_startingFolder; }
    // Open Project: the unsaved-changes question, the Open dialog, Open.
    bool OpenProject();
    // Reads the project file in place of the table. A file that another
    // running copy of the program holds open is read only when the user
    // says so; false when not.
    bool Open(const QString& fileName);
    // A Recent Files entry: its own question, the read, "Project Loaded.".
    bool OpenRecent(const QString& fileName);
    // Save Project: SaveProjectAs while the project has no file yet. When
    // another program changed the file since it was opened or saved here,
    // asks first; No leaves the file alone and offers Save As instead.
    bool Save();
    // What the project file on disk was when it was last opened or saved
    // here; empty while the project has no file.
    const FileFingerprint& diskState() const { return m_diskState; }
    // Whether this project holds the lock of its file against other
    // running copies of the program.
    bool holdsFileLock() const { return m_fileLock != nullptr; }
    // Reads a recovery copy (project_recovery.cpp) as the unsaved state of
    // the project it was kept for: the table from the copy; the file name,
    // title and disk state of that project; the change flag set, so that
    // Save writes the project's own file.
    void Recover(const QString& copyFile, const QString& projectFile, const QString& title,
                 const FileFingerprint& diskState);
    // Save Project As: the Save dialog, then SaveAs.
    bool SaveProjectAs();
    // Writes the project under the name, which becomes the project's file.
    void SaveAs(const QString& fileName);
    // Export Project To: the export dialog, then the format's writer.
    // `htmlBackground` colours the HTML name row and numbering column.
    bool Export(ExportFormat format, const QString& htmlBackground = QString());
    // Import Project From Excel: the question, the dialog, the workbook
    // in place of the table, its columns sized in the table's font.
    bool ImportFromWorkbook(const Table::TextWidth& textWidth);
    // Interchange beside the Excel commands (project_interchange.cpp).
    // Export Project To CSV File: the dialog, then the CSV writer.
    bool ExportCsv();
    // Import Project From CSV File: the question, the dialog, the file's
    // records in place of the table, the first naming the columns.
    bool ImportFromCsv(const Table::TextWidth& textWidth);

    // The document window's first showing: the table numbered, the
    // numbering column at its start-up width.
    void PrepareFirstShowing();
    // The Font command: the table font applies at once and is a change.
    void ChangeFont(const FontSettings& font);
    // Edit > Font (project_font.cpp): the table font, the print font and
    // the print header font become `font`, and the project is modified.
    // With "Auto Size Cells/Rows On Font Change" on, every row (the fixed
    // one included) gets one line of `lineHeight` and every column (the
    // numbering one included) its widest text in `textWidth` plus "xx" and
    // 1 pixel. The rows share one height, so a million rows cost nothing.
    TableChange SelectFont(const FontSettings& font, int lineHeight,
                           const Table::TextWidth& textWidth);

    // Puts `table` in place of the project's table (a fixture or a table
    // built elsewhere); the view follows, the change flag stays as it is.
    void ReplaceTable(Table table)
    {
        m_table = std::move(table);
        StartNewHistory();
        changed(TableChange::everything());
    }
    void setStatusText(const QString& text);
    // The status text the project showed last.
    QString statusText() const { return m_statusText; }

signals:
    void tableChanged(const TableChange& change);
    void modifiedChanged(bool modified);
    // The first panel of the main window's status bar.
    void statusTextChanged(const QString& text);
    // The document window's caption.
    void titleChanged(const QString& title);
    // The document window is to be shown minimized or maximized.
    void showRequested(bool minimized);
    // A project file was opened or saved through Open or Save: it belongs
    // at the top of the recent-files list.
    void projectFileUsed(const QString& fileName);

    // The given cell is to become the current cell, scrolled into view.
    void currentCellRequested(int column, int row);
    // What Undo and Redo would do has changed.
    void historyChanged();
    // The document's settings changed outside the Options dialog (an undone
    // font): the grid applies them again.
    void settingsChanged();

private:
    // Runs long work through the project's runner under "Please wait..."
    // and its percentage in the status bar, then puts the status text back.
    class StatusLongWork : public LongWorkRunner
    {
    public:
        explicit StatusLongWork(Project& project) : m_project(project) {}
        void run(const LongWork& work) override;

    private:
        Project& m_project;
    };

    // The readers append to the table row by row as a run goes on, which no
    // single operation of the project describes; they report each change
    // through changed() so that the view follows.
    friend class ReadDisk;
    friend class MusicCdRead;

    // Sends a change the table went through outside an operation.
    TableChange changed(const TableChange& change);
    // The current cell's text becomes the one Esc returns to.
    void keepCurrentTextForEsc();
    // Keeps a step just done, to be undone later.
    void record(std::unique_ptr<UndoStep> step);
    // Runs `write`, which changes texts within `cells` alone, and records
    // the cells' texts before and after as one step named by `nameKey`
    // (nothing when the change is none).
    TableChange recordCells(const char* nameKey, const CellRect& cells,
                            const std::function<TableChange()>& write);
    TableChange moveThroughHistory(bool forward);
    TableChange sortRows(SortOrder order, const char* nameKey);
    void setModified(bool modified);
    // The unsaved-changes question, asked only while the project is
    // modified (an empty caption: the program's own); true to go on.
    bool askAboutUnsaved(const QString& caption, const QString& question);
    // The question's Save: true when the project is saved now.
    bool saveBeforeGoingOn();
    void setTitle(const QString& title);
    void readProjectFile(const QString& fileName);
    // The lock of a file about to become the project's: taken, or, when
    // another running copy holds the file, the user's leave to go on
    // without it. False when the user says no.
    bool lockOrLeaveToOpen(const QString& fileName, std::unique_ptr<ProjectFileLock>& lock);
    // The lock and the disk state follow the file name: a lock of another
    // file goes.
    void followFileName();
    // Before Save writes over the project's file: true when the file is as
    // opened or saved here, or the user says to save over it anyway.
    bool goOnDespiteChangeOnDisk();
    void usedFolderOf(const QString& fileName);
    // The Excel export: .xls, or .xlsx as the dialog's filter or the typed
    // name asks.
    bool ExportExcelWorkbook();
    // The end of an import: no file name, the "Imported Project" title,
    // the view told, the folder remembered, unsaved.
    void finishImport(const TableChange& change, const QString& fileName);
    // Replaces the table by the one `read` builds as long work, its columns
    // then sized in the window's font.
    void importReadBy(const std::function<Table(const LongWork::Progress&)>& read,
                      const Table::TextWidth& textWidth);
    // Runs a file write under "Please wait..."; when it throws, the status
    // text it replaced comes back.
    void whilePleaseWait(const std::function<void()>& write);
    // An export to the file the user chose (empty: the dialog was cancelled,
    // false): `write` runs as long work under "Please wait...", and then the
    // folder is remembered and the status says the export is finished.
    bool writeExport(const QString& fileName,
                     const std::function<void(const Table&, const LongWork::Progress&)>& write);
    // Runs work that may take long behind the user's progress display; the
    // work only reads the project and hands its results back when it has ended.
    void runLongWork(const std::function<void(const LongWork::Progress&)>& run);
    TableChange runEditCommand(EditCommand command, EntryPoint entry,
                               const std::function<TableChange()>& work);
    bool conditionHolds(EditCondition condition) const;
    void requireRoomForOneMoreRow() const;
    QString askColumnName(const char* captionKey, const QString& proposed);
    CellPosition moveToHit(CellPosition hit);

    Questions& m_questions;
    LongWorkRunner& m_longWork;
    StatusLongWork m_statusLongWork{*this};
    TextLookup& m_texts;
    Table m_table;
    DocumentSettings m_settings;
    QString m_fileName;
    QString m_title;
    int m_sortColumn = 0;
    QString m_startingFolder;
    QString m_lastOpenedName;
    QString m_textOnEntering; // the current cell's text when it became current
    QString m_statusText;     // the status text shown last
    FindState m_find;
    UndoHistory m_history;
    FileFingerprint m_diskState;
    std::unique_ptr<ProjectFileLock> m_fileLock;
    bool ProjectModified = false;
    // The current cell when the command that runs began, which Undo makes
    // current again; not found outside a command.
    CellPosition m_cellBeforeChange;
};
