// Long work on a thread of its own behind a progress box: the window's event
// loop keeps running, Cancel and Esc stop the work, errors come back.
#include "core/app/user_error.h"
#include "gui/common/long_work_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

namespace {

QProgressDialog* visibleBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Work that reports progress every few milliseconds until it is cancelled
// or `steps` have passed.
LongWork steadyWork(std::atomic<int>& stepsDone, int steps)
{
    LongWork work;
    work.text = QStringLiteral("Please wait...");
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
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Esc") << true;
}

void TestLongWorkBox::cancelStopsTheWork()
{
    QFETCH(bool, byEsc);
    std::atomic<int> stepsDone = 0;
    const LongWork work = steadyWork(stepsDone, 2000); // ten seconds if never stopped
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
        QProgressDialog* box = visibleBox();
        if (!box)
            return;
        cancel.stop();
        if (byEsc)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->findChild<QPushButton*>()->click();
    });
    cancel.start(20);
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, RunLongWorkInBox(work));
    QVERIFY(stepsDone < 2000);
    QVERIFY(!visibleBox());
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
