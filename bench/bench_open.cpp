// Opening big catalogues through the Open command's code path (a fresh table
// read from the file, renumbered and swapped in, the title and the change
// sent) against `wc -l` of the same file, measured in the same run; the
// peak memory of an Open against the table it leaves; the longest time the
// window's event loop waits during Open and Save with the program's own
// progress box; and a damaged 11-byte file that declares a table of 50
// million cells.
//
// The catalogues are project files made by gen_catalogue.py:
//   gen_catalogue.py 200000 /tmp/cat200k.qlx && gen_catalogue.py 1000000 /tmp/cat1m.qlx
//   bench_open /tmp/cat200k.qlx /tmp/cat1m.qlx
// Each memory figure comes from a child process that opens one file and
// nothing else, so that earlier runs leave nothing behind in its heap.

#include "best_time.h"
#include "common/process_memory.h"
#include "core/app/questions.h"
#include "core/files/project_file.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"
#include "gui/app/dialog_questions.h"
#include "gui/common/long_work_box.h"
#include "no_questions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kRepetitions = 3;

double wcMilliseconds(const QString& fileName)
{
    return BestMilliseconds(
        [&] {
            QProcess wc;
            wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), fileName});
            wc.waitForFinished(-1);
        },
        kRepetitions);
}

double openMilliseconds(const QString& fileName)
{
    NoQuestions questions;
    TextLookup texts;
    double best = 1e300;
    for (int i = 0; i < kRepetitions; ++i) {
        // After a new project, as after start-up; the project's end (freeing
        // the table) is outside the measured time.
        Project project(questions, texts);
        project.NewProject(ProjectKind::MusicCD);
        QElapsedTimer timer;
        timer.start();
        project.Open(fileName);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The child's part: open one file, print what it cost in one line
// "ms peak-growth-kB table-kB cells free-ms" (the last: a New that frees it).
int openOnceAndReport(const QString& fileName)
{
    NoQuestions questions;
    TextLookup texts;
    Project project(questions, texts);
    project.NewProject(ProjectKind::MusicCD);
    const long long before = statusKilobytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    try {
        project.Open(fileName);
    } catch (const UserError& error) {
        std::fprintf(stderr, "refused: %s\n", qPrintable(error.text()));
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    const long long peak = statusKilobytes("VmHWM");
    const long long after = statusKilobytes("VmRSS");
    const qint64 cells = qint64(project.table().rowCount()) * project.table().columnCount();
    timer.restart();
    project.NewProject(ProjectKind::MusicCD);
    const double freeMs = timer.nsecsElapsed() / 1e6;
    std::printf("%.1f %lld %lld %lld %.1f\n", ms, peak - before, after - before, cells, freeMs);
    return 0;
}

struct OnceFigures
{
    double ms = 0;
    double peakMegabytes = 0;
    double tableMegabytes = 0;
    double cells = 0;
    double freeMs = 0;
};

OnceFigures openInChild(const QString& fileName)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once"), fileName});
    child.waitForFinished(-1);
    OnceFigures figures;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() == 5) {
        figures.ms = fields[0].toDouble();
        figures.peakMegabytes = fields[1].toDouble() / 1024;
        figures.tableMegabytes = fields[2].toDouble() / 1024;
        figures.cells = fields[3].toDouble();
        figures.freeMs = fields[4].toDouble();
    }
    return figures;
}

// The longest wait between two ticks of a 5 ms timer while `run` runs on
// the window's thread: how long the window would not answer.
double longestGapMilliseconds(const std::function<void()>& run)
{
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    tick.start(5);
    sinceTick.start();
    run();
    return std::max(longest, sinceTick.nsecsElapsed() / 1e6);
}

// Open and Save with the program's own dialogs, as the window runs them.
void measureGaps(const QString& fileName)
{
    DialogQuestions questions;
    LongWorkInBox box;
    TextLookup texts;
    Project project(questions, box, texts);
    project.NewProject(ProjectKind::MusicCD);
    const double open = longestGapMilliseconds([&] { project.Open(fileName); });
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.qlx"));
    const double save = longestGapMilliseconds([&] { project.SaveAs(saved); });
    std::printf("  longest event-loop gap: Open %.1f ms, Save %.1f ms (target 100); "
                "%d rows opened, %lld bytes saved\n",
                open, save, project.table().rowCount(), QFile(saved).size());
}

void measureCatalogue(const QString& fileName)
{
    const double wc = wcMilliseconds(fileName);
    const double open = openMilliseconds(fileName);
    const OnceFigures once = openInChild(fileName);
    std::printf("%s (%.0f MB, %.0f cells)\n", qPrintable(fileName),
                QFile(fileName).size() / 1048576.0, once.cells);
    std::printf("  wc -l %8.1f ms | Open %8.1f ms: %.1fx wc -l (target 8)\n", wc, open, open / wc);
    std::printf("  peak RSS growth during Open %.0f MB, table kept %.0f MB: %.2fx the table "
                "(target 1.2); %.1f bytes a cell (target 24)\n",
                once.peakMegabytes, once.tableMegabytes, once.peakMegabytes / once.tableMegabytes,
                once.tableMegabytes * 1048576 / once.cells);
    measureGaps(fileName);
}

void measureHugeDeclaration()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("huge.qlx"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("7071,7071\r\n");
    file.close();
    const OnceFigures once = openInChild(fileName);
    std::printf("11-byte file declaring 7071,7071: Open %.1f ms (target 50), peak RSS growth "
                "%.1f MB (target 20); New after it %.1f ms\n",
                once.ms, once.peakMegabytes, once.freeMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0)
        return openOnceAndReport(QString::fromLocal8Bit(argv[2]));
    for (int i = 1; i < argc; ++i)
        measureCatalogue(QString::fromLocal8Bit(argv[i]));
    measureHugeDeclaration();
    return 0;
}
