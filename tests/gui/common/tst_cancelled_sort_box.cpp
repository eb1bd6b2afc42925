// A Sort of a big table cancelled through the program's own box: the box
// stays up, and modal, until the work on the other thread has returned, so
// the window takes no input while the work still reads the table.
#include "common/scripted_questions.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"
#include "gui/common/long_work_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <atomic>

namespace {

// The box, with a note of when the work itself has returned.
class WatchedBox : public LongWorkRunner
{
public:
    std::atomic<bool> returned{false};

    void run(const LongWork& work) override
    {
        returned = false;
        LongWork watched = work;
        watched.run = [this, &work](const LongWork::Progress& progress) {
            const auto done = qScopeGuard([this] { returned = true; });
            work.run(progress);
        };
        RunLongWorkInBox(watched);
    }
};

// Rows whose sort texts share their first bytes, so that the sort compares
// whole texts: long enough that the box shows.
Table bigTable(int rows)
{
    Table table;
    table.setColumnCount(3);
    table.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        table.setCell(1, r,
                      QStringLiteral("/media/collection/%1")
                          .arg((qint64(r) * 7919) % rows, 7, 10, QLatin1Char('0')));
        table.setCell(2, r, QStringLiteral("x"));
    }
    table.renumber();
    return table;
}

} // namespace

class TestCancelledSortBox : public QObject
{
    Q_OBJECT

private slots:
    void boxStaysModalUntilTheWorkHasReturned();
};

void TestCancelledSortBox::boxStaysModalUntilTheWorkHasReturned()
{
    ScriptedQuestions questions;
    TextLookup texts;
    WatchedBox box;
    Project project(questions, box, texts);
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    project.ReplaceTable(bigTable(600'000));
    project.SelectCell(1, 1);
    const QString firstBefore = project.table().cell(1, 1);

    bool boxSeen = false;
    bool cancelClicked = false;
    bool inputWhileWorking = false; // the window was open to input while the work ran
    QString textAfterCancel;
    bool buttonEnabledAfterCancel = true;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        // In this order: the box goes only after the work has returned, and
        // not while this runs.
        const bool workReturned = box.returned;
        QWidget* modal = QApplication::activeModalWidget();
        if (boxSeen && !workReturned && !modal)
            inputWhileWorking = true;
        if (!modal || modal->objectName() != QStringLiteral("LongWorkBox"))
            return;
        boxSeen = true;
        auto* cancel = modal->findChild<QPushButton*>();
        if (!cancelClicked) {
            cancelClicked = true;
            cancel->click();
            textAfterCancel = modal->findChild<QLabel*>()->text();
            buttonEnabledAfterCancel = cancel->isEnabled();
        }
    });
    watch.start(1);
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, project.SortAscending(EntryPoint::Menu));
    watch.stop();

    QVERIFY(box.returned);
    QVERIFY2(boxSeen, "the sort ended before its box showed; give it more rows");
    QVERIFY(cancelClicked);
    QVERIFY(!inputWhileWorking);
    QCOMPARE(textAfterCancel, QStringLiteral("Stopping..."));
    QVERIFY(!buttonEnabledAfterCancel);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(project.table().cell(1, 1), firstBefore);
    QVERIFY(!project.canUndo());
}

QTEST_MAIN(TestCancelledSortBox)
#include "tst_cancelled_sort_box.moc"
