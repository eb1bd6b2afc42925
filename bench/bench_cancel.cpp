// How soon a Cancel takes effect: for each long work of a big catalogue, the
// time from the moment the user cancels (here: 150 ms into the work, as the
// box has just shown) to the moment the work has returned, on the work's own
// thread as the program runs it. Target: 100 ms.
// Usage: bench_cancel FILE.qlx [WORK...] — a project file, e.g. one written
//   by gen_catalogue.py 1000000 /tmp/cat1m.qlx, and the names of the works
//   to measure ("Import .xls"; all when none is given). Each work is
//   cancelled 50, 150, 400 and 1000 ms into it; the longest time counts.
// The .xls import reads a sheet of the first 65,535 rows: an .xls sheet
// holds no more.

#include "core/app/long_work.h"
#include "core/files/csv_transfer.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"
#include "no_questions.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Every file dialog answers `fileName`.
class FileQuestions : public NoQuestions
{
public:
    QString fileName;
    QString openFileName(const QString&, const QString&, const QString&) override
    {
        return fileName;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override
    {
        return fileName;
    }
};

// Runs the work on a thread of its own and cancels it `cancelAfter` into
// it; or, while `cancelAfter` is negative, lets it run whole.
class CancellingRunner : public LongWorkRunner
{
public:
    std::chrono::milliseconds cancelAfter{-1};
    double latencyMs = -1; // -1: the work ended before the Cancel
    double workMs = 0;

    void run(const LongWork& work) override
    {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> ended{false};
        Clock::time_point returnedAt;
        std::exception_ptr failure;
        const Clock::time_point start = Clock::now();
        std::thread thread([&] {
            try {
                work.run([&](qint64, qint64) {
                    if (cancelled)
                        throw WorkCancelled();
                });
            } catch (...) {
                failure = std::current_exception();
            }
            returnedAt = Clock::now();
            ended = true;
        });
        latencyMs = -1;
        if (cancelAfter.count() >= 0) {
            while (!ended && Clock::now() - start < cancelAfter)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const Clock::time_point cancelAt = Clock::now();
            cancelled = true;
            thread.join();
            if (!(failure && returnedAt > cancelAt))
                latencyMs = -1;
            else
                latencyMs =
                    std::chrono::duration<double, std::milli>(returnedAt - cancelAt).count();
        } else {
            thread.join();
        }
        workMs = std::chrono::duration<double, std::milli>(returnedAt - start).count();
        if (failure)
            std::rethrow_exception(failure);
    }
};

struct Bench
{
    FileQuestions questions;
    CancellingRunner runner;
    TextLookup texts;
    Project project{questions, runner, texts};
};

void whole(Bench& b, const std::function<void()>& step)
{
    b.runner.cancelAfter = std::chrono::milliseconds(-1);
    step();
}

// The works to measure, by name; all while none is named.
QStringList g_only;

bool wanted(const char* name)
{
    return g_only.isEmpty() || g_only.contains(QString::fromUtf8(name));
}

// Cancels the work at several moments into it and reports the longest time
// from a Cancel to the work's return: one moment alone may fall in a
// stretch that reports often.
void measure(Bench& b, const char* name, const std::function<void()>& work)
{
    if (!wanted(name))
        return;
    double worst = -1;
    double wholeMs = 0;
    QString moments;
    for (const int cancelAfterMs : {50, 150, 400, 1000}) {
        b.runner.cancelAfter = std::chrono::milliseconds(cancelAfterMs);
        try {
            work();
        } catch (const WorkCancelled&) {
        }
        if (b.runner.latencyMs < 0) {
            wholeMs = b.runner.workMs;
            break; // the work ends before later moments
        }
        worst = std::max(worst, b.runner.latencyMs);
        moments += QStringLiteral(" %1:%2").arg(cancelAfterMs).arg(b.runner.latencyMs, 0, 'f', 1);
    }
    if (worst < 0)
        std::printf("  %-14s ended whole in %.0f ms, before the Cancel\n", name, wholeMs);
    else
        std::printf("  %-14s Cancel to return %6.1f ms%s   (ms into the work:latency%s)\n", name,
                    worst, worst <= 100 ? "" : "  (over the 100 ms target)", qPrintable(moments));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_cancel FILE.qlx\n");
        return 2;
    }
    const QString catalogue = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i)
        g_only << QString::fromLocal8Bit(argv[i]);
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };

    Bench b;
    whole(b, [&] { b.project.Open(catalogue); });
    const Table& table = b.project.table();
    std::printf("%s: %d rows x %d columns\n", qPrintable(catalogue), table.rowCount(),
                table.columnCount());
    Table sheetRows = table.copyOfFirstRows(65'535);
    // Only the files that the chosen works read.
    if (wanted("Import .xls"))
        ExportWorkbook(sheetRows, path("sheet.xls"));
    if (wanted("Import .xlsx"))
        XlsxWriter::ExportXlsxWorkbook(table, path("sheet.xlsx"));
    if (wanted("Import CSV"))
        ExportCsvFile(table, path("sheet.csv"));
    b.project.SelectCell(1, 1);

    measure(b, "Find", [&] { b.project.FindFirst(QStringLiteral("no such text"), {}); });
    measure(b, "Find Next", [&] { b.project.FindNext(); });
    measure(b, "Quick Find", [&] { b.project.QuickFind(QStringLiteral("no such text")); });
    measure(b, "Sort", [&] { b.project.SortAscending(EntryPoint::Menu); });
    whole(b, [&] { b.project.SortAscending(EntryPoint::Menu); });
    measure(b, "Undo a sort", [&] { b.project.Undo(); });
    whole(b, [&] { b.project.Undo(); });
    measure(b, "Redo a sort", [&] { b.project.Redo(); });
    b.questions.fileName = path("saved.qlx");
    measure(b, "Save", [&] { b.project.SaveAs(b.questions.fileName); });
    measure(b, "Open", [&] { b.project.Open(catalogue); });
    b.questions.fileName = path("out.txt");
    measure(b, "Export text", [&] { b.project.Export(Project::ExportFormat::Text); });
    b.questions.fileName = path("out.htm");
    measure(b, "Export HTML",
            [&] { b.project.Export(Project::ExportFormat::Html, QStringLiteral("#C0C0C0")); });
    b.questions.fileName = path("out.xlsx");
    measure(b, "Export .xlsx", [&] { b.project.Export(Project::ExportFormat::Workbook); });
    b.questions.fileName = path("out.csv");
    measure(b, "Export CSV", [&] { b.project.ExportCsv(); });
    const auto width = [](const QString& text) { return 7 * int(text.size()); };
    b.questions.fileName = path("sheet.csv");
    measure(b, "Import CSV", [&] { b.project.ImportFromCsv(width); });
    b.questions.fileName = path("sheet.xlsx");
    measure(b, "Import .xlsx", [&] { b.project.ImportFromWorkbook(width); });
    b.questions.fileName = path("sheet.xls");
    measure(b, "Import .xls", [&] { b.project.ImportFromWorkbook(width); });
    whole(b, [&] { b.project.ReplaceTable(sheetRows); });
    b.questions.fileName = path("out.xls");
    measure(b, "Export .xls", [&] { b.project.Export(Project::ExportFormat::Workbook); });
    return 0;
}
