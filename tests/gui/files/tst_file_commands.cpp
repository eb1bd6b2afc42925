// The file commands through the main window's menus: the Recent Files menu,
// the status texts and the document title, and failures reported through
// the general error report with nothing lost.
#include "common/file_size_limit.h"
#include "common/scripted_questions.h"
#include "common/table_text.h"
#include "core/files/project_file.h"
#include "core/settings/settings_store.h"
#include "gui/app/main_window.h"
#include "gui/app/quellary_application.h"
#include "gui/app/startup.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

// Drives the main window as a user would: each test queues the answers to the dialogs it expects,
// triggers a menu item by its object name, then checks the status text, the titles, the recent
// list and the files on disk. The answers must be queued before the command runs, because the
// dialogs take them from the shared m_questions while it runs. Every test gets a new window, an
// empty folder and no stored settings, so the tests don't depend on one another's order.
class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void recentMenuFollowsOpensAndSaves();
    void recentEntryOpensWithoutReordering();
    void recentEntryWhoseFileHasGoneStays();
    void statusAndTitlePerCommand();
    void failedSaveIsReportedAndLosesNothing();
    void importFailureKeepsTheTable();
    void titlesShowUnsavedChanges();
    void quitQuestionSaves_data();
    void quitQuestionSaves();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Finds a menu item by its object name. An unknown name ends the whole run here, so callers
    // can use the result without a null check.
    QAction* action(const QString& name) const
    {
        auto* found = m_form->findChild<QAction*>(name);
        if (!found)
            qFatal("no action %s", qPrintable(name));
        return found;
    }
    QMenu* recentMenu() const { return m_form->findChild<QMenu*>("RecentFiles1"); }
    QStringList recentCaptions() const
    {
        QStringList captions;
        for (const QAction* entry : recentMenu()->actions())
            captions << entry->text();
        return captions;
    }
    QString status() const { return m_form->findChild<QLabel*>("StatusBar1Panel0")->text(); }
    QString title() const { return m_form->Form2->shownCaption(); }
    // Runs a menu item as the event loop does, so that an error reaches the
    // general error report.
    void run(QAction* item)
    {
        // Queued, the trigger is only posted here; the next line delivers it. The command has
        // therefore run by the time run() returns, and callers can check its results at once.
        QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }
    void openThroughMenu(const QString& fileName)
    {
        m_questions.textAnswers << fileName;
        run(action("OpenProject1"));
    }
    // Writes a small project straight to disk, without a menu command of the window. The text goes
    // into cell 1,1, which the tests read back to tell which project is open.
    QString writeProject(const QString& name, const QString& text)
    {
        Table table;
        table.setColumnCount(3);
        table.setCell(1, 1, text);
        SaveToProjectFile(table, path(name));
        return path(name);
    }

    // Holds the queued answers and records in asked what was put to the user, dialogs and error
    // messages alike. Declared before the window, so it outlives it on destruction.
    ScriptedQuestions m_questions;
    // Replaced by init(), so a test's folder stays until the next test starts or the test object
    // goes.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
};

void TestFileCommands::init()
{
    // Must come before CreateWindows(), so that a recent list stored by an earlier test can't be
    // there when the window is built.
    QFile::remove(SettingsStore().fileName());
    m_dir = std::make_unique<QTemporaryDir>();
    m_form.reset(CreateWindows());
    // Cleared after the windows are built, so that a test's counts of asked start from zero.
    m_questions.asked.clear();
    m_questions.confirmAnswers.clear();
    m_questions.textAnswers.clear();
}

void TestFileCommands::cleanup()
{
    // The window goes while its folder and the scripted questions still exist.
    m_form.reset();
}

void TestFileCommands::recentMenuFollowsOpensAndSaves()
{
    QVERIFY(!recentMenu()->menuAction()->isEnabled());
    QVERIFY(recentMenu()->actions().isEmpty());

    QStringList names;
    for (const char* name : {"A&B.qlx", "B.qlx", "C.qlx", "D.qlx", "E.qlx"})
        names << writeProject(QString::fromLatin1(name), QStringLiteral("x"));
    for (const QString& name : names)
        openThroughMenu(name);
    QVERIFY(recentMenu()->menuAction()->isEnabled());
    // The list holds four names, newest first: after A&B, B, C, D and E it reads E, D, C, B, and
    // A&B has dropped off the end.
    QCOMPARE(m_form->Recent.items(), QStringList({names[4], names[3], names[2], names[1]}));
    // Captions are the full names as they are, "&" included.
    QCOMPARE(recentMenu()->actions().size(), 4);
    QCOMPARE(recentMenu()->actions().first()->text(), names[4]);

    // A file already listed moves to the front and is not entered twice: E, D, C, B becomes C, E,
    // D, B.
    openThroughMenu(names[2]);
    QCOMPARE(m_form->Recent.items(), QStringList({names[2], names[4], names[3], names[1]}));

    m_form->project().markModified();
    // This name fell off the list above; Save As to it brings it back to the front, so saves count
    // as well as opens.
    m_questions.textAnswers << names[0];
    run(action("SaveProjectAs1"));
    QCOMPARE(m_form->Recent.items().first(), names[0]);
    // In a QAction's text a single "&" marks the shortcut letter, so it is doubled to be shown:
    // A&B.qlx becomes A&&B.qlx.
    QCOMPARE(recentMenu()->actions().first()->text(), QString(names[0]).replace("&", "&&"));
}

void TestFileCommands::recentEntryOpensWithoutReordering()
{
    const QString first = writeProject("First.qlx", "one");
    const QString second = writeProject("Second.qlx", "two");
    openThroughMenu(first);
    openThroughMenu(second);
    // A folder other than m_dir, so that the last check would notice if opening the recent entry
    // changed the starting folder.
    QTemporaryDir elsewhere;
    m_questions.textAnswers << elsewhere.filePath("Moved.qlx");
    run(action("SaveProjectAs1")); // moves the shared folder away
    // The list is now Moved, Second, First. The oldest entry is picked next, as its move to the
    // front would be plain to see.
    const QStringList before = m_form->Recent.items();

    run(recentMenu()->actions().at(2)); // First
    QCOMPARE(m_form->Recent.items(), before);
    // A recent entry reports its own status text, while Open through the menu ends with
    // "Finished".
    QCOMPARE(status(), QString("Project Loaded."));
    QCOMPARE(title(), QString("First"));
    QCOMPARE(m_form->project().table().cell(1, 1), QString("one"));
    QCOMPARE(m_form->project().startingFolder(), elsewhere.path() + '/');
}

void TestFileCommands::recentEntryWhoseFileHasGoneStays()
{
    const QString gone = writeProject("Gone.qlx", "gone");
    const QString kept = writeProject("Kept.qlx", "kept");
    openThroughMenu(gone);
    openThroughMenu(kept);
    QFile::remove(gone);
    // Drops the two Open dialogs recorded so far, leaving only what the recent entry causes.
    m_questions.asked.clear();

    // The list is kept, gone, so index 1 is the file just removed.
    run(recentMenu()->actions().at(1));
    QCOMPARE(m_questions.asked, QStringList{"File " + gone + " not found."});
    QCOMPARE(m_form->Recent.items(), QStringList({kept, gone}));
    QCOMPARE(recentCaptions(), QStringList({kept, gone}));
    QCOMPARE(title(), QString("Kept"));
    QCOMPARE(m_form->project().fileName(), kept);
    QCOMPARE(m_form->project().table().cell(1, 1), QString("kept"));
}

void TestFileCommands::statusAndTitlePerCommand()
{
    QCOMPARE(title(), QString("New Project"));
    m_questions.textAnswers << path("Typed.qlx");
    run(action("SaveProject1"));
    QCOMPARE(status(), QString("Finished"));
    QCOMPARE(title(), QString("Typed"));

    // Emptied so that the next "Finished" must come from the second save and not be left over from
    // the first.
    m_form->SetStatusText(QString());
    run(action("SaveProject1")); // has a file now: no dialog
    QCOMPARE(status(), QString("Finished"));
    QVERIFY(m_questions.textAnswers.isEmpty());

    // Exports write a copy only: the title stays "Typed" after each one.
    for (const char* command : {"TextFile1", "HTMLFile1", "ExcelFile1"}) {
        m_form->SetStatusText(QString());
        m_questions.textAnswers << path(QStringLiteral("out-%1").arg(command));
        run(action(command));
        QCOMPARE(status(), QString("Finished"));
        QVERIFY(QFile::exists(path(QStringLiteral("out-%1").arg(command))));
        QCOMPARE(title(), QString("Typed"));
    }
    QFile html(path("out-HTMLFile1"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QVERIFY(html.readAll().contains("<td nowrap BGCOLOR=\"#"));

    // Reads back the file that the export loop wrote, so this step depends on that loop.
    m_questions.textAnswers << path("out-ExcelFile1");
    run(action("Excel1"));
    QCOMPARE(status(), QString("Finished"));
    QCOMPARE(title(), QString("Imported Project*")); // unsaved
    // With no file name, the imported table isn't tied to Typed.qlx, although that project was
    // open before.
    QVERIFY(m_form->project().fileName().isEmpty());

    // The import is unsaved, so Open first asks whether to go on; Yes answers that, and the path
    // below answers the dialog.
    m_questions.confirmAnswers << Questions::Answer::Yes;
    m_questions.textAnswers << path("Typed.qlx");
    run(action("OpenProject1"));
    QCOMPARE(status(), QString("Finished"));
    QCOMPARE(title(), QString("Typed"));
}

void TestFileCommands::failedSaveIsReportedAndLosesNothing()
{
    m_questions.textAnswers << path("Kept.qlx");
    run(action("SaveProject1"));
    const QByteArray before = [&] {
        QFile file(path("Kept.qlx"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The text alone needs 5000 bytes, while the limit below allows just 100 more than the old
    // file's size, so this save can't fit.
    m_form->project().EditCell(1, 1, QString(5000, QLatin1Char('y')));
    m_questions.asked.clear();
    {
        // The limit applies within this block only; the checks after it run without it.
        FileSizeLimit limit(before.size() + 100);
        run(action("SaveProject1"));
    }
    // One entry: the error. The project already has a file, so no dialog comes before it.
    QCOMPARE(m_questions.asked.size(), 1);
    QVERIFY(m_questions.asked.first().endsWith('.'));
    QFile file(path("Kept.qlx"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old file is intact byte for byte, so a failed write must not touch it before the new
    // content is complete.
    QCOMPARE(file.readAll(), before);
    QVERIFY(m_form->project().isModified());
    QCOMPARE(m_form->Recent.items(), QStringList{path("Kept.qlx")});
}

void TestFileCommands::importFailureKeepsTheTable()
{
    // Set on the table directly, not through EditCell(), so the project doesn't count as modified:
    // the import asks no question first and the title below has no asterisk.
    m_form->project().table().setCell(1, 1, QStringLiteral("mine"));
    const QStringList rows = RowsOf(m_form->project().table());
    QFile broken(path("broken.xls"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(600, '\x01'));
    broken.close();
    m_questions.textAnswers << path("broken.xls");
    run(action("Excel1"));
    QCOMPARE(m_questions.asked.size(), 2); // the dialog, then the error
    QVERIFY(m_questions.asked.last().endsWith('.'));
    QCOMPARE(RowsOf(m_form->project().table()), rows);
    QCOMPARE(title(), QString("New Project"));
    // isVisibleTo() asks whether the grid would show if its window did, so the window needn't be
    // on screen.
    QVERIFY(m_form->Form2->StringGrid1->isVisibleTo(m_form->Form2));
}

// An asterisk follows the document's name in the document window's caption
// and in the main window's title while changes are unsaved.
void TestFileCommands::titlesShowUnsavedChanges()
{
    m_form->show();
    // A maximized document window has its caption put in brackets into the main window's title,
    // which is what mainTitle reads.
    m_form->Form2->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Reads the title of the native window, which exists only once the form has been shown.
    const auto mainTitle = [&] { return m_form->windowHandle()->title(); };
    QCOMPARE(title(), QString("New Project"));
    QTRY_COMPARE(mainTitle(), QString("Quellary - [New Project]"));

    m_form->project().EditCell(1, 1, QStringLiteral("typed"));
    QCOMPARE(title(), QString("New Project*"));
    QTRY_COMPARE(mainTitle(), QString("Quellary - [New Project*]"));

    m_questions.textAnswers << path("Typed.qlx");
    run(action("SaveProject1"));
    QCOMPARE(title(), QString("Typed"));
    QTRY_COMPARE(mainTitle(), QString("Quellary - [Typed]"));

    m_form->project().EditCell(1, 1, QStringLiteral("again"));
    QTRY_COMPARE(mainTitle(), QString("Quellary - [Typed*]"));
    m_form->project().Undo(); // back at the state saved
    QCOMPARE(title(), QString("Typed"));
    QTRY_COMPARE(mainTitle(), QString("Quellary - [Typed]"));
}

void TestFileCommands::quitQuestionSaves_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QString>("saveAs"); // the Save dialog's answer; empty: cancelled
    // With a file of its own the project is saved without a dialog, so the empty answer doesn't
    // mean a cancel in this row.
    QTest::newRow("the project's file") << true << QString();
    QTest::newRow("Save As") << false << "New.qlx";
    QTest::newRow("Save As cancelled: the window stays") << false << QString();
}

// Closing with unsaved changes, answered Save: saved first, then closed;
// a cancelled Save As keeps the window open and the changes unsaved.
void TestFileCommands::quitQuestionSaves()
{
    QFETCH(bool, hasFile);
    QFETCH(QString, saveAs);
    Project& project = m_form->project();
    if (hasFile)
        project.SaveAs(path("Mine.qlx"));
    project.EditCell(1, 1, QStringLiteral("edited"));
    m_questions.confirmAnswers << Questions::Answer::Save;
    m_questions.textAnswers << (saveAs.isEmpty() ? QString() : path(saveAs));
    // False only for the third row, with neither a file nor a name given.
    const bool saves = hasFile || !saveAs.isEmpty();
    // close() returns false when the window refuses to close, as it must after a cancelled Save
    // As.
    QCOMPARE(m_form->close(), saves);
    QCOMPARE(m_questions.asked.first(), QString("Project unsaved, are you sure you want to quit?"));
    QCOMPARE(project.isModified(), !saves);
    if (saves) {
        QFile file(hasFile ? path("Mine.qlx") : path(saveAs));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("1,1,edited"));
    }
}

// Written out in place of QTEST_MAIN, which would create a plain QApplication: these tests need
// the program's own application class. It is created first, since widgets can't exist without it.
int main(int argc, char** argv)
{
    QuellaryApplication app(argc, argv);
    TestFileCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_file_commands.moc"
