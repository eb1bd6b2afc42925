// Sort Ascending, its Undo and a Find miss (Quick Find and the Find dialog)
// through the real main window (offscreen unless QT_QPA_PLATFORM says
// otherwise), each beside the core's sort or find of the same table in the
// same run, on a realistic file catalogue of 200,000 and 1,000,000 rows x 13
// columns made by gen_catalogue.py. Each window figure is its fastest round,
// timed until the window has repainted; beside it is the longest wait of the
// event loop in any round, as a 2 ms timer saw it. Peak memory closes the
// report.
//
// bench_window_paths [rows...] measures other sizes; BENCH_ROUNDS=1 prints
// every round. The generator is found through QUELLARY_GEN_CATALOGUE, else
// at /work/shared/bench/gen_catalogue.py.

#include "best_time.h"
#include "common/process_memory.h"
#include "core/app/questions.h"
#include "core/document/table_find.h"
#include "core/document/table_sort.h"
#include "core/files/project_file.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/common/long_work_box.h"
#include "gui/document/document_window.h"
#include "gui/document/find_dialog.h"
#include "gui/document/string_grid.h"
#include "no_questions.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kSizeColumn = 7; // "Size": human sizes, many ties on the leading bytes
const QString kAbsentText = QStringLiteral("~nowhere~");

QString generatorPath()
{
    const QString named = qEnvironmentVariable("QUELLARY_GEN_CATALOGUE");
    return named.isEmpty() ? QStringLiteral("/work/shared/bench/gen_catalogue.py") : named;
}

bool generateCatalogue(int dataRows, const QString& fileName)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("python3"),
                  {generatorPath(), QString::number(dataRows), fileName});
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Notes the longest wait of the event loop between two ticks of a 2 ms timer.
class GapWatch
{
public:
    GapWatch()
    {
        m_timer.setInterval(2);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed() / 1e6);
            m_sinceTick.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_sinceTick.start();
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    double m_longest = 0;
};

struct WindowRun
{
    double ms = 0;
    double longestGapMs = 0;
};

void spinFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs `command` from the event loop as a user's click would, and times it
// until the window has taken in its effects (repaint included).
WindowRun runFromEventLoop(const std::function<void()>& command)
{
    GapWatch watch;
    WindowRun run;
    bool done = false;
    watch.start();
    spinFor(20);
    QTimer::singleShot(0, [&] {
        QElapsedTimer timer;
        timer.start();
        command();
        QApplication::processEvents();
        run.ms = timer.nsecsElapsed() / 1e6;
        done = true;
    });
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    spinFor(20);
    run.longestGapMs = watch.stop();
    return run;
}

WindowRun bestRun(int rounds, const std::function<WindowRun()>& once)
{
    WindowRun best{1e300, 0};
    for (int i = 0; i < rounds; ++i) {
        const WindowRun run = once();
        if (qEnvironmentVariableIsSet("BENCH_ROUNDS"))
            std::printf("    round %d: %.1f ms, gap %.1f ms\n", i, run.ms, run.longestGapMs);
        best.ms = std::min(best.ms, run.ms);
        best.longestGapMs = std::max(best.longestGapMs, run.longestGapMs);
    }
    return best;
}

QAction* menuItem(TForm1& form, const char* name)
{
    const auto items = form.findChildren<QAction*>(QString::fromLatin1(name));
    if (items.isEmpty())
        qFatal("no menu item %s", name);
    return items.first();
}

void report(const char* what, int rows, const WindowRun& window, double core)
{
    std::printf("%9d rows  %-28s window %8.1f ms  core %8.1f ms  ratio %5.2f (target 1.3)  "
                "longest event-loop gap %7.1f ms (target 100)\n",
                rows, what, window.ms, core, window.ms / core, window.longestGapMs);
    std::fflush(stdout);
}

void measureSort(TForm1& form, int rows, int rounds)
{
    Project& project = form.project();
    const Table original = project.table();
    // Only the sort is timed, not the copy it works on.
    double coreBest = 1e300;
    for (int i = 0; i < rounds; ++i) {
        Table table = original;
        QElapsedTimer timer;
        timer.start();
        SortRows(table, kSizeColumn, SortOrder::Ascending);
        coreBest = std::min(coreBest, timer.nsecsElapsed() / 1e6);
    }

    StringGrid& grid = *form.Form2->StringGrid1;
    QAction* sortAscending = menuItem(form, "SortAscending1");
    QAction* undo = menuItem(form, "Undo1");
    WindowRun undoRun{1e300, 0};
    const WindowRun sort = bestRun(rounds, [&] {
        grid.setCurrentCell(kSizeColumn, 1);
        const WindowRun run = runFromEventLoop([&] { sortAscending->trigger(); });
        // Back to the unsorted order for the next round, through the window too.
        const WindowRun back = runFromEventLoop([&] { undo->trigger(); });
        undoRun.ms = std::min(undoRun.ms, back.ms);
        undoRun.longestGapMs = std::max(undoRun.longestGapMs, back.longestGapMs);
        return run;
    });
    report("Sort Ascending by Size", rows, sort, coreBest);
    // Undo puts the rows back by the kept order: held against the sort itself.
    report("Undo Sort (vs core sort)", rows, undoRun, coreBest);
}

void measureFind(TForm1& form, int rows, int rounds)
{
    const Table& table = form.project().table();
    const double core = BestMilliseconds(
        [&] {
            FindState state;
            if (FindFirst(table, state, kAbsentText, FindOptions{}).isFound())
                qFatal("the absent text was found");
        },
        rounds);

    auto* quickFind = form.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    quickFind->setText(kAbsentText);
    spinFor(300);
    const WindowRun quick = bestRun(rounds, [&] {
        return runFromEventLoop([&] {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(quickFind, &enter);
        });
    });
    report("Quick Find miss", rows, quick, core);

    QAction* find = menuItem(form, "Find1");
    const WindowRun dialog = bestRun(rounds, [&] {
        find->trigger();
        form.Form4->Edit1->setText(kAbsentText);
        const WindowRun run = runFromEventLoop([&] { form.Form4->RxSpeedButton1->click(); });
        form.Form4->RxSpeedButton2->click();
        return run;
    });
    report("Find dialog miss", rows, dialog, core);
}

bool measure(TForm1& form, const QTemporaryDir& folder, int rows, int rounds)
{
    const QString fileName = folder.filePath(QStringLiteral("catalogue-%1.qlx").arg(rows));
    if (!generateCatalogue(rows, fileName)) {
        std::fprintf(stderr, "could not make the catalogue with %s\n", qPrintable(generatorPath()));
        return false;
    }
    // Read by the core's reader and put in place the way Open ends: the
    // figures are about Sort and Find, not about how Open gets there.
    Table table;
    LoadFromProjectFile(table, fileName);
    QFile::remove(fileName);
    form.project().ReplaceTable(std::move(table));
    spinFor(50);
    measureSort(form, rows, rounds);
    measureFind(form, rows, rounds);
    form.project().ReplaceTable(Table());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's stored state goes to a folder of its own, not the user's.
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    InitializeApplication();
    // No questions, but long work (the sort's order) runs as in the program:
    // on a thread of its own behind the progress box.
    NoQuestions questions;
    Questions::install(&questions);
    LongWorkInBox longWork;
    LongWorkRunner::install(&longWork);

    std::unique_ptr<TForm1> form(CreateWindows());
    spinFor(100);

    const QStringList sizes = app.arguments().mid(1);
    bool ok = true;
    if (sizes.isEmpty()) {
        ok = measure(*form, folder, 200'000, 3) && measure(*form, folder, 1'000'000, 2);
    } else {
        for (const QString& size : sizes)
            ok = ok && measure(*form, folder, size.toInt(), 2);
    }
    std::printf("peak resident memory %.0f MB\n", statusKilobytes("VmHWM") / 1024.0);
    form.reset();
    Questions::install(nullptr);
    LongWorkRunner::install(nullptr);
    return ok ? 0 : 1;
}
