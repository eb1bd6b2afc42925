// The file commands of the project: open, save, recent files, export and
// import. Each read goes into a table of its own that replaces the current
// one only when complete, and each write leaves the project marked as it was
// until the file is in place, so a failing file never costs the user data.
#include "core/app/questions.h"
#include "core/files/document_title.h"
#include "core/files/html_export.h"
#include "core/files/project_file.h"
#include "core/files/text_export.h"
#include "core/files/workbook_transfer.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

const QString kProjectFilter = QStringLiteral("Quellary Project Files (*.qlx)|*.qlx");
const QString kTextFilter = QStringLiteral("Text (*.txt)|*.txt");
const QString kWorkbookFilter = QStringLiteral("Excel (*.xls)|*.xls");
const QString kWorkbookImportFilter = QStringLiteral("Excel (*.xls *.xlsx)|*.xls;*.xlsx");
const QString kHtmlFilter = QStringLiteral("HTML (*.htm)|*.htm");

// The recent-files open asks in English whatever the language.
const QString kRecentOpenCaption = QStringLiteral("Open Project");
const QString kRecentOpenQuestion = QStringLiteral("Project unsaved, are you sure?");
const QString kRecentOpenDone = QStringLiteral("Project Loaded.");

// An empty table of two rows with the current table's columns, widths and
// row heights, and the one fixed row and column every fresh table has: what
// an open reads the file into. (A one-row file leaves no fixed row behind;
// the next table must not inherit that.)
Table emptyTableShapedLike(const Table& table)
{
    Table fresh;
    fresh.setUniformRowHeight(table.uniformRowHeight());
    fresh.setColumnCount(table.columnCount());
    fresh.setRowCount(2);
    for (int c = 0; c < table.columnCount(); ++c)
        fresh.setColumnWidth(c, table.columnWidth(c));
    return fresh;
}

// The file holds no row heights: the rows that are still there keep the
// heights they had before the read.
void keepRowHeights(const Table& from, Table& into)
{
    for (const auto& [row, height] : from.rowHeightExceptions()) {
        if (row >= into.rowCount())
            break;
        into.setRowHeight(row, height);
    }
}

// What the user must know about a file that did not read as it was
// written, in one message: a cut, cells beyond the declared size, lines
// left out.
QString ReadingNotes(const ProjectFileReading& reading, const TextLookup& texts)
{
    QStringList notes;
    if (reading.cutShort)
        notes << texts.LookupText(QStringLiteral(
            "This project file ends in the middle of a line: part of it may be missing."));
    if (reading.cellsOutside > 0)
        notes << texts
                     .LookupText(QStringLiteral(
                         "This project file holds %1 cells outside its declared size; "
                         "the table was enlarged to show them."))
                     .arg(reading.cellsOutside);
    if (reading.unreadableLines > 0) {
        QStringList lines;
        for (const qint64 line : reading.firstUnreadableLines)
            lines << QString::number(line);
        if (reading.unreadableLines > reading.firstUnreadableLines.size())
            lines << QStringLiteral("\u2026");
        const QString leftOut =
            texts.LookupText(QStringLiteral("Lines that cannot be read were left out (%1): %2"));
        notes << leftOut.arg(reading.unreadableLines).arg(lines.join(QStringLiteral(", ")));
    }
    return notes.join(QStringLiteral("\n\n"));
}

const QString& filterOf(Project::ExportFormat format)
{
    switch (format) {
    case Project::ExportFormat::Text:
        return kTextFilter;
    case Project::ExportFormat::Html:
        return kHtmlFilter;
    case Project::ExportFormat::Workbook:
        break;
    }
    return kWorkbookFilter;
}

} // namespace

bool Project::OpenProject()
{
    if (!ConfirmDiscardUnsaved())
        return false;
    // The dialog starts in the shared folder, proposing the name chosen last.
    const QString proposed =
        m_lastOpenedName.isEmpty()
            ? m_startingFolder
            : m_startingFolder + m_lastOpenedName.mid(FolderOf(m_lastOpenedName).size());
    const QString fileName = m_questions.openFileName(QString(), proposed, kProjectFilter);
    if (fileName.isEmpty())
        return false;
    m_lastOpenedName = fileName;
    return Open(fileName);
}

bool Project::Open(const QString& fileName)
{
    std::unique_ptr<ProjectFileLock> lock;
    if (!lockOrLeaveToOpen(fileName, lock))
        return false;
    whilePleaseWait([&] { readProjectFile(fileName); });
    if (lock)
        m_fileLock = std::move(lock);
    emit projectFileUsed(fileName);
    usedFolderOf(fileName);
    setStatusText(m_texts.MessageTexts.MsgFinished);
    return true;
}

bool Project::OpenRecent(const QString& fileName)
{
    if (!askAboutUnsaved(kRecentOpenCaption, kRecentOpenQuestion))
        return false;
    std::unique_ptr<ProjectFileLock> lock;
    if (!lockOrLeaveToOpen(fileName, lock))
        return false;
    readProjectFile(fileName);
    if (lock)
        m_fileLock = std::move(lock);
    setStatusText(kRecentOpenDone);
    return true;
}

bool Project::lockOrLeaveToOpen(const QString& fileName, std::unique_ptr<ProjectFileLock>& lock)
{
    if (m_fileLock && m_fileLock->isFor(fileName))
        return true;
    ProjectFileLock::Taken taken = ProjectFileLock::take(fileName);
    if (taken.heldElsewhere) {
        const QString text =
            m_texts.LookupText(QStringLiteral("%1 is already open in another Quellary window."))
                .arg(fileName) +
            QStringLiteral("\n\n") + m_texts.LookupText(QStringLiteral("Open it anyway?"));
        if (m_questions.confirm(text) != Questions::Answer::Yes)
            return false;
    }
    lock = std::move(taken.lock);
    return true;
}

void Project::followFileName()
{
    if (m_fileName.isEmpty())
        m_diskState = {};
    if (m_fileLock && (m_fileName.isEmpty() || !m_fileLock->isFor(m_fileName)))
        m_fileLock.reset();
}

bool Project::goOnDespiteChangeOnDisk()
{
    // The common case costs one status call; only a changed status reads
    // the file, as long work.
    if (FingerprintOf(m_fileName).sameStatus(m_diskState))
        return true;
    bool unchanged = false;
    runLongWork([&](const LongWork::Progress& progress) {
        unchanged = FileUnchangedSince(m_fileName, m_diskState, progress);
    });
    if (unchanged)
        return true;
    // clang-format off
    const QString text = m_texts.LookupText(QStringLiteral("The file %1 was changed by another program since it was opened or saved here. Save over it anyway?"))
                             .arg(m_fileName);
    // clang-format on
    return m_questions.confirmWarning(QCoreApplication::applicationName(), text) ==
           Questions::Answer::Yes;
}

bool Project::Save()
{
    if (m_fileName.isEmpty())
        return SaveProjectAs();
    if (!goOnDespiteChangeOnDisk())
        return SaveProjectAs();
    SaveAs(m_fileName);
    return true;
}

bool Project::SaveProjectAs()
{
    const QString proposed = m_fileName.isEmpty() ? m_startingFolder : m_fileName;
    const QString fileName = m_questions.saveFileName(QString(), proposed, kProjectFilter);
    if (fileName.isEmpty())
        return false;
    SaveAs(fileName);
    return true;
}

void Project::SaveAs(const QString& fileName)
{
    // Throws before anything below marks the project saved; the writer keeps
    // the previous file when it fails.
    FileFingerprint written;
    whilePleaseWait([&] {
        runLongWork([&](const LongWork::Progress& progress) {
            written = SaveToProjectFile(m_table, fileName, progress,
                                        {.keepBackup = m_settings.keepBackupCopy});
        });
    });
    m_fileName = fileName;
    m_diskState = written;
    if (!m_fileLock || !m_fileLock->isFor(fileName))
        m_fileLock = ProjectFileLock::take(fileName).lock;
    setTitle(DocumentTitle(fileName));
    markClean();
    emit projectFileUsed(fileName);
    usedFolderOf(fileName);
    setStatusText(m_texts.MessageTexts.MsgFinished);
}

bool Project::Export(ExportFormat format, const QString& htmlBackground)
{
    if (format == ExportFormat::Workbook)
        return ExportExcelWorkbook();
    const QString fileName =
        m_questions.saveFileName(QString(), m_startingFolder, filterOf(format));
    return writeExport(fileName, [&](const Table& table, const LongWork::Progress& progress) {
        switch (format) {
        case ExportFormat::Text:
            ExportTextFile(table, fileName, progress);
            break;
        case ExportFormat::Html:
            ExportHtmlFile(table, fileName, htmlBackground, progress);
            break;
        case ExportFormat::Workbook:
            ExportWorkbook(table, fileName, progress);
            break;
        }
    });
}

bool Project::writeExport(const QString& fileName,
                          const std::function<void(const Table&, const LongWork::Progress&)>& write)
{
    if (fileName.isEmpty())
        return false;
    // An export only reads the table: long work, whose Cancel leaves no file.
    const Table& table = m_table;
    whilePleaseWait(
        [&] { runLongWork([&](const LongWork::Progress& progress) { write(table, progress); }); });
    usedFolderOf(fileName);
    setStatusText(m_texts.MessageTexts.MsgFinished);
    return true;
}

bool Project::ImportFromWorkbook(const Table::TextWidth& textWidth)
{
    if (!ConfirmDiscardUnsaved())
        return false;
    const QString fileName =
        m_questions.openFileName(QString(), m_startingFolder, kWorkbookImportFilter);
    if (fileName.isEmpty())
        return false;
    importReadBy(
        [&](const LongWork::Progress& progress) {
            return ReadWorkbook(m_table, fileName, progress);
        },
        textWidth);
    finishImport(TableChange::everything(), fileName);
    return true;
}

// The table on screen stays as it is until the new one is read whole: a
// failed or cancelled read leaves the project exactly as it was.
void Project::readProjectFile(const QString& fileName)
{
    Table loaded = emptyTableShapedLike(m_table);
    ProjectFileReading reading;
    FileFingerprint read = FingerprintOf(fileName);
    try {
        runLongWork([&](const LongWork::Progress& progress) {
            reading = LoadFromProjectFile(loaded, fileName, progress);
            keepRowHeights(m_table, loaded);
            loaded.renumber();
            // The hash is of the bytes read only when the file's status
            // stayed as it was from before the read until after the hash.
            read.contentHash = HashOfFile(fileName);
            if (!FingerprintOf(fileName).sameStatus(read))
                read.contentHash.reset();
        });
    } catch (const NotAProjectFile&) {
        throw UserError(m_texts.LookupText(QStringLiteral("This file is not a Quellary project")));
    }
    m_table = std::move(loaded);
    StartNewHistory();
    m_fileName = fileName;
    m_diskState = read;
    setTitle(DocumentTitle(fileName));
    markClean();
    changed(TableChange::everything());
    const QString notes = ReadingNotes(reading, m_texts);
    if (!notes.isEmpty())
        m_questions.information(notes);
}

// The work runs while the window stays alive (reading the table at most);
// the status bar tells how far it has got, and then what it said before.
void Project::StatusLongWork::run(const LongWork& work)
{
    Project& project = m_project;
    const auto putBackStatus = qScopeGuard([&project, before = project.m_statusText] {
        if (project.m_statusText != before)
            project.setStatusText(before);
    });
    const QString pleaseWait = project.m_texts.MessageTexts.MsgPleaseWait;
    LongWork shown = work;
    if (shown.text.isEmpty())
        shown.text = pleaseWait;
    if (shown.stoppingText.isEmpty())
        shown.stoppingText = project.m_texts.LookupText(QStringLiteral("Stopping..."));
    shown.showPercent = [&project, &work, pleaseWait](int percent) {
        project.setStatusText(QStringLiteral("%1 %2%").arg(pleaseWait).arg(percent));
        if (work.showPercent)
            work.showPercent(percent);
    };
    project.m_longWork.run(shown);
}

void Project::runLongWork(const std::function<void(const LongWork::Progress&)>& run)
{
    LongWork work;
    work.run = run;
    m_statusLongWork.run(work);
}

void Project::whilePleaseWait(const std::function<void()>& write)
{
    const QString before = m_statusText;
    setStatusText(m_texts.MessageTexts.MsgPleaseWait);
    try {
        write();
    } catch (...) {
        // The error's message says what happened; the status bar must not
        // go on saying that something is under way.
        setStatusText(before);
        throw;
    }
}

void Project::usedFolderOf(const QString& fileName)
{
    m_startingFolder = FolderOf(fileName);
}
