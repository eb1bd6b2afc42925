// Reading a tree of 200,000 entries (folders and files, four levels) into a
// Software CD table with sub-folders and the three facts drive, name and path,
// against `find` on the same tree in the same run; then with the size as
// well (the default), against the three facts and `find -printf '%s\n'`;
// then with size and modification time, against the three facts and
// `find -printf '%s %TY\n'`: both finds look at every entry too. Also prints the longest time the
// event loop waited while rows arrived, and how long a Stop took to end a run. Beside the
// wall-clock times it prints the processor time each used: on a machine shared with other work the
// wall clock says more about the others.

#include "core/app/questions.h"
#include "core/document/table.h"
#include "core/project/project.h"
#include "core/project/project_templates.h"
#include "core/project/read_disk.h"
#include "core/settings/text_lookup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 200'000;
constexpr int kRounds = 3;

// Ten folders of ten folders of twenty folders, and the files spread over
// all of them, so that every level holds files and folders.
void makeTree(const QByteArray& root)
{
    std::vector<QByteArray> folders;
    for (int a = 0; a < 10; ++a) {
        const QByteArray first = root + "/disk" + QByteArray::number(a);
        folders.push_back(first);
        for (int b = 0; b < 10; ++b) {
            const QByteArray second = first + "/Folder " + QByteArray::number(b);
            folders.push_back(second);
            for (int c = 0; c < 20; ++c)
                folders.push_back(second + "/sub_" + QByteArray::number(c));
        }
    }
    for (const QByteArray& folder : folders)
        ::mkdir(folder.constData(), 0755);
    static const char* const kExtensions[] = {".txt", ".doc", ".jpg", ".mp3", ".exe", ""};
    const int files = kEntries - int(folders.size());
    for (int i = 0; i < files; ++i) {
        const QByteArray path = folders[std::size_t(i) % folders.size()] + "/file_" +
                                QByteArray::number(i) + kExtensions[i % 6];
        ::close(::open(path.constData(), O_CREAT | O_WRONLY, 0644));
    }
}

void removeTree(const QByteArray& root)
{
    ::nftw(
        root.constData(),
        [](const char* path, const struct stat*, int, struct FTW* at) {
            if (at->level > 0)
                ::remove(path);
            return 0;
        },
        32, FTW_DEPTH | FTW_PHYS);
}

// User and system time used so far by this process or its finished children.
double processorSeconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Times
{
    double wall = 0;
    double processor = 0;
};

Times findTimes(const QString& root, const QStringList& more = {})
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    const double before = processorSeconds(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    find.start(QStringLiteral("find"), QStringList{root} + more);
    find.waitForFinished(-1);
    return {double(clock.nsecsElapsed()) / 1e9, processorSeconds(RUSAGE_CHILDREN) - before};
}

Table softwareCdTable()
{
    Table table;
    ApplyProjectTemplate(table, *TemplateFor(ProjectKind::SoftwareCD), TextLookup());
    table.renumber();
    return table;
}

struct RunFigures
{
    double seconds = 0;
    double processorSeconds = 0;
    double longestGapMs = 0;
    double stopToFinishMs = 0;
    int rows = 0;
    int found = 0;
};

// The benchmark asks the user nothing.
class NoAnswers : public Questions
{
public:
    Answer confirm(const QString&) override { return Answer::No; }
    void information(const QString&) override {}
    void error(const QString&) override {}
    QString inputText(const QString&, const QString&, const QString& proposed) override
    {
        return proposed;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<FontSettings> chooseFont(const FontSettings&) override { return {}; }
};

// One run driven by the event loop, with a 1 ms timer that notes how long
// the loop went without turning; optionally stopped after a while.
RunFigures readTree(const QString& root, int stopAfterMs = -1, bool size = false,
                    bool modified = false)
{
    NoAnswers answers;
    TextLookup texts;
    Project project(answers, texts);
    Table& table = project.table();
    table = softwareCdTable();
    ReadDisk reader(project);
    ReadDiskRequest request;
    request.folder = root;
    request.subfolders = true;
    request.driveText = QStringLiteral("/ [BENCH]");
    request.facts = {true, 1, true, 2, true, 4, size, 3, modified, 5};

    QEventLoop loop;
    QElapsedTimer sinceStop;
    RunFigures figures;
    QObject::connect(&reader, &ReadDisk::finished, &loop, [&] {
        if (sinceStop.isValid())
            figures.stopToFinishMs = double(sinceStop.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    if (stopAfterMs >= 0)
        QTimer::singleShot(stopAfterMs, &reader, [&] {
            sinceStop.start();
            reader.stop();
        });

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
        sinceTick.start();
    });

    const double before = processorSeconds(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start(1);
    reader.start(request);
    loop.exec();
    figures.seconds = double(clock.nsecsElapsed()) / 1e9;
    figures.processorSeconds = processorSeconds(RUSAGE_SELF) - before;
    figures.longestGapMs = double(std::max(longestGap, sinceTick.nsecsElapsed())) / 1e6;
    figures.rows = table.rowCount();
    figures.found = reader.foundCount();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString root = folder.path() + QStringLiteral("/tree");
    ::mkdir(root.toUtf8().constData(), 0755);
    std::printf("making a tree of %d entries ...\n", kEntries);
    makeTree(root.toUtf8());
    findTimes(root); // the same warm cache for both

    const QStringList printf = {QStringLiteral("-printf"), QStringLiteral("%s %TY\n")};
    const QStringList printfSize = {QStringLiteral("-printf"), QStringLiteral("%s\n")};
    std::vector<Times> finds;
    std::vector<Times> findPrintfs;
    std::vector<Times> findSizes;
    std::vector<Times> reads;
    std::vector<Times> sizeReads;
    std::vector<Times> fullReads;
    double longestGap = 0;
    for (int round = 0; round < kRounds; ++round) {
        finds.push_back(findTimes(root));
        findPrintfs.push_back(findTimes(root, printf));
        findSizes.push_back(findTimes(root, printfSize));
        const RunFigures withSize = readTree(root, -1, true);
        sizeReads.push_back({withSize.seconds, withSize.processorSeconds});
        const RunFigures full = readTree(root, -1, true, true);
        fullReads.push_back({full.seconds, full.processorSeconds});
        longestGap = std::max(longestGap, full.longestGapMs);
        const RunFigures run = readTree(root);
        reads.push_back({run.seconds, run.processorSeconds});
        longestGap = std::max(longestGap, run.longestGapMs);
        if (run.found != kEntries || run.rows != kEntries + 3)
            std::printf("MISMATCH: %d entries, %d rows\n", run.found, run.rows);
        std::printf("round %d: find %.3f s (processor %.3f s), Read Disk %.3f s (processor %.3f "
                    "s), longest event-loop gap %.1f ms\n",
                    round + 1, finds.back().wall, finds.back().processor, run.seconds,
                    run.processorSeconds, run.longestGapMs);
    }
    const auto best = [](const std::vector<Times>& times, double Times::*field) {
        double least = 1e300;
        for (const Times& t : times)
            least = std::min(least, t.*field);
        return least;
    };
    const double find = best(finds, &Times::wall);
    const double read = best(reads, &Times::wall);
    const double findProcessor = best(finds, &Times::processor);
    const double readProcessor = best(reads, &Times::processor);
    std::printf("%-44s %8.3f s   (baseline, best of %d)\n", "find <tree>", find, kRounds);
    std::printf("%-44s %8.3f s   ratio to find %5.2f (target at most 2)\n",
                "Read Disk, sub-folders, three facts", read, read / find);
    std::printf("%-44s %8.3f s   against find's %.3f s: ratio %5.2f\n",
                "  processor time, both threads", readProcessor, findProcessor,
                readProcessor / findProcessor);
    const double findPrintf = best(findPrintfs, &Times::wall);
    const double full = best(fullReads, &Times::wall);
    std::printf("%-44s %8.3f s   (best of %d)\n", "find <tree> -printf '%s %TY\\n'", findPrintf,
                kRounds);
    const double findSize = best(findSizes, &Times::wall);
    const double withSize = best(sizeReads, &Times::wall);
    std::printf("%-44s %8.3f s   (best of %d)\n", "find <tree> -printf '%s\\n'", findSize, kRounds);
    std::printf("%-44s %8.3f s   ratio to three facts %5.2f (target at most 1.10), to find "
                "-printf '%%s' %5.2f\n",
                "Read Disk, four facts (size too: the default)", withSize, withSize / read,
                withSize / findSize);
    std::printf("%-44s %8.3f s   ratio to three facts %5.2f (target at most 1.10), to find "
                "%5.2f, to find -printf %5.2f\n",
                "Read Disk, five facts (size, modified too)", full, full / read, full / find,
                full / findPrintf);
    std::printf("%-44s %8.3f s   against three facts' %.3f s: ratio %5.2f\n",
                "  processor time, both threads", best(fullReads, &Times::processor), readProcessor,
                best(fullReads, &Times::processor) / readProcessor);
    std::printf("%-44s %8.1f ms  (target below 50)\n", "longest gap between event-loop turns",
                longestGap);

    const RunFigures stopped = readTree(root, 100);
    std::printf("%-44s %8.1f ms  (target below 100; %d entries read before it)\n",
                "Stop at 100 ms until the finish", stopped.stopToFinishMs, stopped.found);

    removeTree(folder.path().toUtf8());
    return 0;
}
