// Long work on a thread of its own behind a progress box: the window's event
// loop keeps running, Cancel and Esc stop the work, errors come back.
#include "core/app/user_error.h"
#include "gui/common/long_work_box.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

namespace {

QDialog* visibleBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QDialog*>(widget);
            box && box->isVisible() && box->objectName() == QStringLiteral("LongWorkBox"))
            return box;
    return nullptr;
}

// Work that reports progress every few milliseconds until it is cancelled
// or `steps` have passed.
LongWork steadyWork(std::atomic<int>& stepsDone, int steps)
{
    LongWork work;
    work.text = QStringLiteral("Please wait...");
    work.stoppingText = QStringLiteral("Stopping...");
    work.run = [&stepsDone, steps](const LongWork::Progress& progress) {
        for (int step = 0; step < steps; ++step) {
            progress(step, steps);
            QThread::msleep(5);
            ++stepsDone;
        }
        progress(steps, steps);
    };
    return work;
}

} // namespace

class TestLongWorkBox : public QObject
{
    Q_OBJECT

private slots:
    void shortWorkShowsNoBox();
    void longWorkKeepsTheEventLoopRunningAndShowsPercent();
    void cancelStopsTheWork_data();
    void cancelStopsTheWork();
    void waitCursorWhileWorking();
    void errorsComeBack();
};

void TestLongWorkBox::shortWorkShowsNoBox()
{
    bool ran = false;
    bool boxSeen = false;
    LongWork work;
    work.run = [&](const LongWork::Progress& progress) {
        progress(1, 1);
        ran = true;
    };
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] { boxSeen = boxSeen || visibleBox(); });
    watch.start(1);
    RunLongWorkInBox(work);
    QVERIFY(ran);
    QVERIFY(!boxSeen);
}

// While a second of work runs, timers fire without long gaps, the box
// appears and the percentages reach the caller's thread.
void TestLongWorkBox::longWorkKeepsTheEventLoopRunningAndShowsPercent()
{
    std::atomic<int> stepsDone = 0;
    LongWork work = steadyWork(stepsDone, 200);
    QList<int> percents;
    const Qt::HANDLE callerThread = QThread::currentThreadId();
    bool percentOnCallerThread = true;
    work.showPercent = [&](int percent) {
        percents << percent;
        percentOnCallerThread = percentOnCallerThread && QThread::currentThreadId() == callerThread;
    };
    bool boxSeen = false;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        boxSeen = boxSeen || visibleBox();
    });
    tick.start(10);
    RunLongWorkInBox(work);
    QCOMPARE(stepsDone.load(), 200);
    QVERIFY(boxSeen);
    QVERIFY(!percents.isEmpty());
    QVERIFY(percentOnCallerThread);
    QVERIFY(std::is_sorted(percents.begin(), percents.end()));
    // Generous for a loaded machine; a blocked loop would wait a second.
    QVERIFY2(longestGap < 500, qPrintable(QString::number(longestGap)));
    QVERIFY(!visibleBox());
}

void TestLongWorkBox::cancelStopsTheWork_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("closing the box") << "close";
}

// The box stays up, modal, saying "Stopping..." with Cancel disabled, until
// the work has noticed and returned; the work here looks only every 150 ms.
void TestLongWorkBox::cancelStopsTheWork()
{
    QFETCH(QString, how);
    std::atomic<int> stepsDone = 0;
    std::atomic<bool> returned = false;
    LongWork work;
    work.text = QStringLiteral("Please wait...");
    work.stoppingText = QStringLiteral("Stopping...");
    work.run = [&](const LongWork::Progress& progress) {
        const auto done = qScopeGuard([&] { returned = true; });
        for (int step = 0; step < 100; ++step) { // fifteen seconds if never stopped
            progress(step, 100);
            QThread::msleep(150);
            ++stepsDone;
        }
    };
    bool cancelled = false;
    bool stoppingShown = false;
    bool goneBeforeReturn = false;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
        const bool workReturned = returned;
        QDialog* box = visibleBox();
        if (cancelled && !workReturned && (!box || QApplication::activeModalWidget() != box))
            goneBeforeReturn = true;
        if (!box || cancelled)
            return;
        cancelled = true;
        if (how == QStringLiteral("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == QStringLiteral("close"))
            box->close();
        else
            box->findChild<QPushButton*>()->click();
        stoppingShown = box->isVisible() &&
                        box->findChild<QLabel*>()->text() == QStringLiteral("Stopping...") &&
                        !box->findChild<QPushButton*>()->isEnabled();
    });
    cancel.start(5);
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, RunLongWorkInBox(work));
    QVERIFY(cancelled);
    QVERIFY(stoppingShown);
    QVERIFY(!goneBeforeReturn);
    QVERIFY(stepsDone < 100);
    QVERIFY(!visibleBox());
}

// The box sets the wait cursor for the whole work: the command that started
// it sets none. While the box asks for a choice, the arrow shows.
void TestLongWorkBox::waitCursorWhileWorking()
{
    LongWork work;
    work.run = [](const LongWork::Progress& progress) {
        for (int step = 0; step < 20; ++step) {
            progress(step, 20);
            QThread::msleep(5);
        }
    };
    QList<int> shapes;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes << (cursor ? int(cursor->shape()) : -1);
    });
    watch.start(5);
    RunLongWorkInBox(work);
    QVERIFY(!shapes.isEmpty());
    for (const int shape : shapes)
        QCOMPARE(shape, int(Qt::WaitCursor));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestLongWorkBox::errorsComeBack()
{
    LongWork work;
    work.run = [](const LongWork::Progress&) { throw UserError(QStringLiteral("Disk full")); };
    try {
        RunLongWorkInBox(work);
        QFAIL("no error");
    } catch (const UserError& error) {
        QCOMPARE(error.text(), QStringLiteral("Disk full"));
    }
}

QTEST_MAIN(TestLongWorkBox)
#include "tst_long_work_box.moc"
