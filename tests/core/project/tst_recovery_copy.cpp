// The recovery copy of unsaved changes: kept while changes are unsaved, a
// snapshot of one moment, gone once nothing is unsaved, offered after a run
// that left it, and recovered as the unsaved state of its project.
#include "common/catalogue_file.h"
#include "common/project_fixture.h"
#include "core/files/project_file.h"
#include "core/project/recovery_copy.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Drives RecoveryKeeper and OfferLeftRecoveryCopies on real files and judges them by what lies in
// the recovery folder and what a copy holds when read back. One run of the program is played by a
// ProjectFixture with a RecoveryKeeper on its project. Letting the pair go out of scope without
// discard() ends that run and leaves its copy for a second pair in the same case to find. Cases
// either wait for the timed copy, with the interval cut to one second, or force one with
// writeNow().
Q_DECLARE_METATYPE(RecoveryChoice)
Q_DECLARE_METATYPE(Questions::Answer)

namespace {

// Counts lock files and hidden files too, so an empty list means the run left no trace at all.
// copiesOnDisk() sees just the *.qlx copies and is the one to use while a keeper still holds its
// lock.
QStringList recoveryFiles()
{
    return QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden);
}

QStringList copiesOnDisk()
{
    return QDir(RecoveryFolder()).entryList({QStringLiteral("*.qlx")}, QDir::Files);
}

} // namespace

class TestRecoveryCopy : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the copies of the one before.
    void init()
    {
        // Assigning a new QTemporaryDir destroys the previous one, which removes its folder with
        // the old copies and catalogue.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The copies go to the data folder, here a fresh one per case.
        qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toUtf8());
        m_file = writeCatalogue(m_dir->filePath(QStringLiteral("shared.qlx")));
    }

    void keptWhileUnsavedAndGoneOnceSaved()
    {
        ProjectFixture f;
        // One second keeps the timed copy well inside the 5000 ms waits below.
        f.project.settings().recoveryCopySeconds = 1;
        RecoveryKeeper keeper(f.project);
        QVERIFY(f.project.Open(m_file));
        QSignalSpy written(&keeper, &RecoveryKeeper::copyWritten);
        f.project.EditCell(1, 1, QStringLiteral("typed"));
        QVERIFY(written.wait(5000));
        QVERIFY(!keeper.dataFile().startsWith(m_dir->filePath(QStringLiteral("shared"))));
        QVERIFY(keeper.dataFile().startsWith(RecoveryFolder()));
        QCOMPARE(readBack(keeper.dataFile()).cell(1, 1), QStringLiteral("typed"));
        // Never over the project file.
        QCOMPARE(readBack(m_file).cell(1, 1), QStringLiteral("Disc 1"));

        QVERIFY(f.project.Save());
        QCOMPARE(copiesOnDisk(), QStringList());
        // Only this run's lock may stay while it runs.
        for (const QString& name : recoveryFiles())
            QVERIFY2(name.endsWith(".lock"), qPrintable(name));
    }

    void copyIsOneMomentOfTheTable()
    {
        ProjectFixture f;
        f.project.settings().recoveryCopySeconds = 1;
        RecoveryKeeper keeper(f.project);
        QVERIFY(f.project.Open(m_file));
        f.project.EditCell(1, 1, QStringLiteral("before the copy"));
        // Spins the event loop just until a write has begun. The next edit follows without
        // returning to the loop, so it falls after the snapshot was taken.
        QTRY_VERIFY_WITH_TIMEOUT(keeper.isWriting(), 5000);
        // An edit while the copy is written is not in it, but in the next.
        f.project.EditCell(1, 2, QStringLiteral("during the copy"));
        keeper.waitForWriter();
        Table copy = readBack(keeper.dataFile());
        QCOMPARE(copy.cell(1, 1), QStringLiteral("before the copy"));
        // "Disc 2" is the catalogue's own text for row 2: the edit made during the write must not
        // leak into this copy.
        QCOMPARE(copy.cell(1, 2), QStringLiteral("Disc 2"));
        QSignalSpy written(&keeper, &RecoveryKeeper::copyWritten);
        QVERIFY(written.wait(5000));
        copy = readBack(keeper.dataFile());
        QCOMPARE(copy.cell(1, 2), QStringLiteral("during the copy"));
        // Each later edit gets into a copy too, also the ones typed in
        // the grid, which only the history hears of.
        f.project.EditCell(1, 3, QStringLiteral("later"));
        // wait() counts only signals that arrive after it is called, so the copy seen earlier
        // cannot satisfy it.
        QVERIFY(written.wait(5000));
        QCOMPARE(readBack(keeper.dataFile()).cell(1, 3), QStringLiteral("later"));
    }

    void normalEndLeavesNothing()
    {
        ProjectFixture f;
        RecoveryKeeper keeper(f.project);
        QVERIFY(f.project.Open(m_file));
        f.project.EditCell(1, 1, QStringLiteral("given up"));
        QVERIFY(keeper.writeNow());
        QCOMPARE(copiesOnDisk().size(), 1);
        // discard() has to remove the lock as well as the copy, hence the check with
        // recoveryFiles() and not copiesOnDisk().
        keeper.discard();
        QCOMPARE(recoveryFiles(), QStringList());
    }

    void copyOfALivingRunIsNotOffered()
    {
        ProjectFixture f;
        RecoveryKeeper keeper(f.project);
        f.project.EditCell(1, 1, QStringLiteral("still running"));
        QVERIFY(keeper.writeNow());
        QCOMPARE(copiesOnDisk().size(), 1);
        // The keeper is still alive here, so its copy is on disk (count 1) and yet not among the
        // left ones (count 0).
        QCOMPARE(LeftRecoveryCopies().size(), 0);
    }

    void offeredAfterTheRunEnded_data()
    {
        QTest::addColumn<RecoveryChoice>("choice");
        QTest::addColumn<Questions::Answer>("deleteAnswer");
        // "kept" tells whether the copy is still there to be offered after the choice. In the
        // Recover and Later rows the delete answer is a filler, as no question may be asked.
        QTest::addColumn<bool>("kept");
        QTest::newRow("Recover") << RecoveryChoice::Recover << Questions::Answer::No << false;
        QTest::newRow("Discard, then Yes")
            << RecoveryChoice::Discard << Questions::Answer::Yes << false;
        QTest::newRow("Discard, then No")
            << RecoveryChoice::Discard << Questions::Answer::No << true;
        QTest::newRow("Esc: later") << RecoveryChoice::Later << Questions::Answer::No << true;
    }
    void offeredAfterTheRunEnded()
    {
        QFETCH(RecoveryChoice, choice);
        QFETCH(Questions::Answer, deleteAnswer);
        QFETCH(bool, kept);
        // The first run must be over before the next fixture exists, or its copy would count as
        // one of a living run.
        leaveCopyOfEditedProject();

        ProjectFixture next;
        RecoveryKeeper keeper(next.project);
        QStringList offers;
        next.questions.confirmAnswers << deleteAnswer;
        const bool recovered =
            OfferLeftRecoveryCopies(next.project, keeper, [&](const QString& text) {
                offers << text;
                return choice;
            });
        QCOMPARE(offers.size(), 1);
        QVERIFY2(offers[0].startsWith(QStringLiteral("Quellary was not closed properly. Recover "
                                                     "the unsaved changes of %1 from ")
                                          .arg(m_file)),
                 qPrintable(offers[0]));
        QCOMPARE(recovered, choice == RecoveryChoice::Recover);
        // Discard alone asks for confirmation. With Yes the copy goes, with No it stays for
        // another offer.
        QCOMPARE(next.questions.asked.size(), choice == RecoveryChoice::Discard ? 1 : 0);
        // After Recover this is 0 although a copy exists again: it belongs to the running keeper.
        QCOMPARE(LeftRecoveryCopies().size(), kept ? 1 : 0);
        if (choice != RecoveryChoice::Recover) {
            QCOMPARE(next.project.table().cell(1, 1), QString());
            return;
        }
        // The unsaved state of that project: Ctrl+S writes its own file.
        QCOMPARE(next.project.table().cell(1, 1), QStringLiteral("edited"));
        QCOMPARE(next.project.fileName(), m_file);
        QCOMPARE(next.project.title(), QStringLiteral("shared"));
        QVERIFY(next.project.isModified());
        QVERIFY(!next.project.canUndo());
        // The recovered copy is this run's own now.
        QCOMPARE(readBack(keeper.dataFile()).cell(1, 1), QStringLiteral("edited"));
        QVERIFY(next.project.Save());
        // The catalogue on disk is unchanged since the first run opened it, so the save has no
        // conflict to ask about.
        QVERIFY(next.questions.asked.isEmpty());
        QCOMPARE(readBack(m_file).cell(1, 1), QStringLiteral("edited"));
        QCOMPARE(copiesOnDisk(), QStringList());
    }

    void recoveredProjectStillSeesChangesOnDisk()
    {
        leaveCopyOfEditedProject();
        // Another program saved the file after the copy was kept.
        writeCatalogue(m_file);
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::Append));
        // The extra row makes the bytes differ from those the first run opened. The recovered
        // project must still compare against that earlier state, not against the file as it is
        // now.
        file.write("1,3,elsewhere\r\n");
        file.close();

        ProjectFixture next;
        RecoveryKeeper keeper(next.project);
        QVERIFY(OfferLeftRecoveryCopies(next.project, keeper,
                                        [](const QString&) { return RecoveryChoice::Recover; }));
        next.questions.confirmAnswers << Questions::Answer::Yes;
        QVERIFY(next.project.Save());
        QCOMPARE(next.questions.asked.size(), 1);
        QVERIFY(next.questions.asked[0].startsWith("The file " + m_file + " was changed"));
    }

    void newProjectIsOfferedByItsTitle()
    {
        {
            // The inner block is the first run: its end destroys the keeper before the project,
            // and the copy stays.
            ProjectFixture f;
            RecoveryKeeper keeper(f.project);
            f.project.NewProject(ProjectKind::MusicCD);
            f.project.EditCell(1, 1, QStringLiteral("never saved"));
            QVERIFY(keeper.writeNow());
        }
        ProjectFixture next;
        RecoveryKeeper keeper(next.project);
        QString offer;
        QVERIFY(OfferLeftRecoveryCopies(next.project, keeper, [&](const QString& text) {
            offer = text;
            return RecoveryChoice::Recover;
        }));
        // With no file name to show, the title takes the place that the path has in the offer.
        QVERIFY2(offer.contains("changes of New Project from"), qPrintable(offer));
        QCOMPARE(next.project.table().cell(1, 1), QStringLiteral("never saved"));
        QVERIFY(next.project.fileName().isEmpty());
        QVERIFY(next.project.isModified());
    }

private:
    // A run that opened the catalogue, changed a cell and ended without
    // saving or discarding: its copy stays, its lock goes with it.
    void leaveCopyOfEditedProject()
    {
        ProjectFixture f;
        RecoveryKeeper keeper(f.project);
        QVERIFY(f.project.Open(m_file));
        f.project.EditCell(1, 1, QStringLiteral("edited"));
        // A failing QVERIFY returns from this helper only. The calling case goes on and then fails
        // at its own checks.
        QVERIFY(keeper.writeNow());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

// No GUI is needed, but the application object is: the timed copies and the signal waits run on
// its event loop.
QTEST_GUILESS_MAIN(TestRecoveryCopy)
#include "tst_recovery_copy.moc"
