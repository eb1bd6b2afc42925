// The recovery copy while the user edits a big catalogue: the longest time
// the window's event loop waits while cells are edited every 20 ms for some
// seconds, with the recovery copy kept every second (the program's fastest
// setting) beside the same editing without the copy; and how many copies
// reached the disk meanwhile.
//
//   gen_catalogue.py 1000000 /tmp/cat1m.qlx && bench_recovery_copy /tmp/cat1m.qlx
#include "core/project/project.h"
#include "core/project/recovery_copy.h"
#include "core/settings/text_lookup.h"
#include "no_questions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kEditingMs = 8000;
constexpr int kEditEveryMs = 20;

struct Figures
{
    double longestGapMs = 0;
    int edits = 0;
    int copies = 0;
};

// Edits a random cell every 20 ms for a while and watches a 5 ms timer.
// Each run types texts of its own: the same texts again would change no cell.
Figures editFor(Project& project, RecoveryKeeper* keeper, quint32 seed)
{
    Figures figures;
    QTimer edit; // also the context of the connections, which end with it
    if (keeper)
        QObject::connect(keeper, &RecoveryKeeper::copyWritten, &edit, [&] { ++figures.copies; });
    QRandomGenerator random(seed);
    const Table& table = project.table();
    QObject::connect(&project, &Project::historyChanged, &edit, [&] { ++figures.edits; });
    QObject::connect(&edit, &QTimer::timeout, [&] {
        const int column = 1 + int(random.bounded(table.columnCount() - 1));
        const int row = 1 + int(random.bounded(table.rowCount() - 1));
        // As the grid does: the cell typed into is the current one.
        project.SelectCell(column, row);
        project.EditCell(column, row, QStringLiteral("edit %1").arg(random.generate()));
    });
    QElapsedTimer sinceTick;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QEventLoop loop;
    QTimer::singleShot(kEditingMs, &loop, &QEventLoop::quit);
    edit.start(kEditEveryMs);
    tick.start(5);
    sinceTick.start();
    loop.exec();
    edit.stop();
    if (keeper)
        keeper->waitForWriter();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_recovery_copy CATALOGUE.qlx\n");
        return 2;
    }
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    NoQuestions questions;
    TextLookup texts;
    Project project(questions, texts);
    project.Open(fileName);
    std::printf("%s: %d rows x %d columns, %.0f MB\n", qPrintable(fileName),
                project.table().rowCount(), project.table().columnCount(),
                QFile(fileName).size() / 1048576.0);

    // What starting a copy costs the window: the fork of a process that
    // holds the whole table (the child ends at once here).
    double longestForkMs = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer fork;
        fork.start();
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        longestForkMs = std::max(longestForkMs, fork.nsecsElapsed() / 1e6);
        ::waitpid(child, nullptr, 0);
    }
    std::printf("  fork() of this process: at most %.1f ms of 5\n", longestForkMs);

    project.settings().recoveryCopySeconds = 0;
    const Figures without = editFor(project, nullptr, 7);
    project.markClean();

    project.settings().recoveryCopySeconds = 1;
    RecoveryKeeper keeper(project);
    const Figures with = editFor(project, &keeper, 8);
    std::printf("  longest event-loop gap while editing: without the copy %.1f ms, "
                "with the copy kept every second %.1f ms (target 100); %.2fx\n",
                without.longestGapMs, with.longestGapMs, with.longestGapMs / without.longestGapMs);
    std::printf("  %d and %d edits; %d copies of %.0f MB written in %d s\n", without.edits,
                with.edits, with.copies, QFile(keeper.dataFile()).size() / 1048576.0,
                kEditingMs / 1000);
    keeper.discard();
    return 0;
}
