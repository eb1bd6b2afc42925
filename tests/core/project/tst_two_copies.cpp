// Two copies of the program on one project file: the second is told that
// the file is open elsewhere, and a save over a file that another program
// changed since it was opened or saved here asks first.
#include "common/catalogue_file.h"
#include "common/project_fixture.h"
#include "core/files/project_file.h"
#include "core/files/project_file_lock.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kConflict =
    QStringLiteral("The file %1 was changed by another program since it was opened or saved here. "
                   "Save over it anyway?");
const QString kHeldElsewhere =
    QStringLiteral("%1 is already open in another Quellary window.\n\nOpen it anyway?");

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_file = writeCatalogue(m_dir->filePath(QStringLiteral("shared.qlx")));
    }

    void secondOpenIsToldAndMayDecline()
    {
        ProjectFixture a;
        QVERIFY(a.project.Open(m_file));
        QVERIFY(a.project.holdsFileLock());

        ProjectFixture b;
        b.project.EditCell(1, 1, QStringLiteral("typed in B"));
        const QString bTitle = b.project.title();
        b.questions.confirmAnswers << Questions::Answer::No;
        QVERIFY(!b.project.Open(m_file));
        QCOMPARE(b.questions.asked, QStringList{kHeldElsewhere.arg(m_file)});
        // Nothing of B changed.
        QCOMPARE(b.project.table().cell(1, 1), QStringLiteral("typed in B"));
        QVERIFY(b.project.fileName().isEmpty());
        QCOMPARE(b.project.title(), bTitle);

        b.project.markClean();
        b.questions.confirmAnswers << Questions::Answer::Yes;
        QVERIFY(b.project.OpenRecent(m_file));
        QCOMPARE(b.project.table().cell(1, 1), QStringLiteral("Disc 1"));
        QVERIFY(!b.project.holdsFileLock());
    }

    void lockGoesWithTheProjectsFile()
    {
        ProjectFixture c;
        {
            ProjectFixture a;
            QVERIFY(a.project.Open(m_file));
            // Another file, or a new project, gives the lock up.
            a.project.NewProject(ProjectKind::SoftwareCD);
            QVERIFY(!a.project.holdsFileLock());
            QVERIFY(c.project.Open(m_file));
            QVERIFY(c.questions.asked.isEmpty());
            c.project.NewProject(ProjectKind::MusicCD);
            QVERIFY(a.project.Open(m_file));
        }
        // A closed copy holds nothing.
        QVERIFY(c.project.Open(m_file));
        QVERIFY(c.questions.asked.isEmpty());
        QVERIFY(c.project.holdsFileLock());
    }

    void killedCopyHoldsNothing()
    {
        // A process that takes the lock and ends without giving it up, as a
        // killed one does: the next open asks nothing.
        const pid_t child = fork();
        if (child == 0) {
            auto taken = ProjectFileLock::take(m_file);
            _exit(taken.lock ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFileInfo::exists(ProjectFileLock::lockPathFor(m_file)));
        ProjectFixture a;
        QVERIFY(a.project.Open(m_file));
        QVERIFY(a.questions.asked.isEmpty());
        QVERIFY(a.project.holdsFileLock());
        QVERIFY(!ProjectFileLock::lockPathFor(m_file).startsWith(m_dir->path()));
    }

    void lastSaveNoLongerWinsSilently_data()
    {
        QTest::addColumn<Questions::Answer>("answer");
        QTest::addColumn<QString>("saveAsName");
        QTest::newRow("No, Save As cancelled") << Questions::Answer::No << QString();
        QTest::newRow("No, saved under another name") << Questions::Answer::No << "b.qlx";
        QTest::newRow("Yes, saved over it") << Questions::Answer::Yes << QString();
    }
    void lastSaveNoLongerWinsSilently()
    {
        QFETCH(Questions::Answer, answer);
        QFETCH(QString, saveAsName);
        ProjectFixture a;
        ProjectFixture b;
        QVERIFY(a.project.Open(m_file));
        b.questions.confirmAnswers << Questions::Answer::Yes;
        QVERIFY(b.project.Open(m_file));

        a.project.EditCell(1, 1, QStringLiteral("changed in A"));
        QVERIFY(a.project.Save());
        QVERIFY(a.questions.asked.isEmpty());

        b.questions.asked.clear();
        b.project.EditCell(1, 2, QStringLiteral("changed in B"));
        b.questions.confirmAnswers << answer;
        const QString other = saveAsName.isEmpty() ? QString() : m_dir->filePath(saveAsName);
        if (!other.isEmpty())
            b.questions.textAnswers << other;
        const bool saved = b.project.Save();
        QCOMPARE(b.questions.asked.value(0), kConflict.arg(m_file));

        const Table onDisk = readBack(m_file);
        if (answer == Questions::Answer::Yes) {
            QVERIFY(saved);
            QCOMPARE(b.questions.asked.size(), 1);
            QCOMPARE(onDisk.cell(1, 2), QStringLiteral("changed in B"));
            QVERIFY(!b.project.isModified());
            return;
        }
        // No: A's save is untouched, and Save As is offered.
        QCOMPARE(onDisk.cell(1, 1), QStringLiteral("changed in A"));
        QCOMPARE(onDisk.cell(1, 2), QStringLiteral("Disc 2"));
        QCOMPARE(b.questions.asked.size(), 2); // the question, then the Save dialog
        QCOMPARE(saved, !other.isEmpty());
        if (other.isEmpty()) {
            QVERIFY(b.project.isModified());
            QCOMPARE(b.project.fileName(), m_file);
        } else {
            QCOMPARE(readBack(other).cell(1, 2), QStringLiteral("changed in B"));
            QCOMPARE(b.project.fileName(), other);
        }
    }

    void sameBytesAgainAskNothing()
    {
        // A file only touched, or written again with the same bytes (a
        // version-control checkout), is not a change by another program.
        ProjectFixture a;
        QVERIFY(a.project.Open(m_file));
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
        file.close();
        a.project.EditCell(1, 1, QStringLiteral("edited"));
        QVERIFY(a.project.Save());
        QVERIFY(a.questions.asked.isEmpty());
        // Its own saves never count as changes either.
        a.project.EditCell(1, 1, QStringLiteral("edited again"));
        QVERIFY(a.project.Save());
        QVERIFY(a.questions.asked.isEmpty());
        QCOMPARE(readBack(m_file).cell(1, 1), QStringLiteral("edited again"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_two_copies.moc"
