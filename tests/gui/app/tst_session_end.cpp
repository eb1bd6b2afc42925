// The end of the session and the termination signals: the unsaved table
// goes into the recovery copy, never into the project file, and a signal
// ends the program without a question; a normal quit leaves no copy.
#include "common/scripted_questions.h"
#include "core/files/project_file.h"
#include "core/project/recovery_copy.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/app/termination_watch.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The marker for a file that cannot be opened keeps that case apart from an empty file.
QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before the program is initialised, so the recovery copies go into the temporary
        // folder and not among the user's own data.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QFile list(m_dir.filePath(QStringLiteral("language.ini")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("English\r\nDeutsch\r\n");
        InitializeApplication();
    }

    void init()
    {
        m_questions = std::make_unique<ScriptedQuestions>();
        m_endProgramCalls = 0;
        m_file = m_dir.filePath(QStringLiteral("catalogue.qlx"));
        Table table;
        table.setColumnCount(2);
        table.setRowCount(3);
        table.setCell(1, 1, QStringLiteral("saved"));
        SaveToProjectFile(table, m_file);
        m_form.reset(CreateWindows());
        // Replaces the real end of the program by a counter, so the test process goes on and can
        // check how often the end was asked for.
        m_form->EndProgram = [this] { ++m_endProgramCalls; };
        QVERIFY(m_form->project().Open(m_file));
        // From here on the file says "saved" and the open project says "unsaved"; the tests tell
        // by cell (1, 1) which of the two they are looking at.
        m_form->project().EditCell(1, 1, QStringLiteral("unsaved"));
    }

    void cleanup()
    {
        m_form.reset();
        m_questions.reset();
        // The tests count the copies that are left, so one from an earlier test would spoil the
        // count.
        QDir(RecoveryFolder()).removeRecursively();
    }

    void signalsReachTheWindowThread_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalsReachTheWindowThread()
    {
        QFETCH(int, signal);
        // Must exist before the signal is raised: the default action for each of these three
        // signals ends the process.
        TerminationWatch watch;
        QSignalSpy requested(&watch, &TerminationWatch::terminationRequested);
        std::raise(signal);
        // The request arrives through the event loop rather than inside raise(), so the test waits
        // up to two seconds for it.
        QVERIFY(requested.wait(2000));
        QCOMPARE(requested.first().first().toInt(), signal);
    }

    void terminationKeepsTheCopyAndEndsWithoutAQuestion()
    {
        const QByteArray saved = bytesOf(m_file);
        m_form->EndForTermination();
        QCOMPARE(m_endProgramCalls, 1);
        QVERIFY(m_questions->asked.isEmpty());
        QCOMPARE(bytesOf(m_file), saved);
        Table copy;
        // Read while the window still exists, since the path comes from its recovery object.
        LoadFromProjectFile(copy, m_form->recovery().dataFile());
        QCOMPARE(copy.cell(1, 1), QStringLiteral("unsaved"));
        // The program ends: its copy is left for the next start.
        m_form.reset();
        const QList<RecoveryCopy> left = LeftRecoveryCopies();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].projectFile, m_file);
    }

    void sessionEndKeepsTheCopyAndGoesOn()
    {
        m_form->KeepRecoveryCopyNow();
        QCOMPARE(m_endProgramCalls, 0);
        QVERIFY(QFileInfo::exists(m_form->recovery().dataFile()));
        // A quit that gives the changes up afterwards leaves no copy.
        m_questions->confirmAnswers << Questions::Answer::Yes;
        m_form->Quit1Click();
        QCOMPARE(m_endProgramCalls, 1);
        QVERIFY(!QFileInfo::exists(m_form->recovery().dataFile()));
        m_form.reset();
        QCOMPARE(LeftRecoveryCopies().size(), 0);
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<ScriptedQuestions> m_questions;
    std::unique_ptr<TForm1> m_form;
    int m_endProgramCalls = 0;
};

QTEST_MAIN(TestSessionEnd)
#include "tst_session_end.moc"
