// Sort, Undo and Redo of a large catalogue, each beside one plain sort of the
// same table in the same run, and the memory the history keeps for the sort.
// Usage: bench_undo [FILE.qlx] — a project file (e.g. one written by a
// catalogue generator), opened through the project as Open does; without
// one, a 1,000,000-row catalogue made in memory.

#include "best_time.h"
#include "catalogue_table.h"
#include "core/app/questions.h"
#include "core/document/table_sort.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"
#include "no_questions.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 3;
constexpr int kSortColumn = 1;

double milliseconds(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One plain sort of the table as the sort command's table work does it,
// then the table put back in its order untimed.
double plainSort(Table& table)
{
    std::vector<int> order;
    const double ms = milliseconds([&] {
        order = SortedRowOrder(table, kSortColumn, SortOrder::Ascending);
        table.permuteRows(order);
        table.renumber();
    });
    std::vector<int> back(order.size());
    for (std::size_t r = 0; r < order.size(); ++r)
        back[std::size_t(order[r])] = int(r);
    table.permuteRows(back);
    table.renumber();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    NoQuestions questions;
    TextLookup texts;
    Project project(questions, texts);
    const QStringList arguments = app.arguments();
    const double loadMs = milliseconds([&] {
        if (arguments.size() > 1)
            project.Open(arguments.at(1));
        else
            project.ReplaceTable(CatalogueTable(1'000'000));
    });
    const Table& table = project.table();
    std::printf("%d rows x %d columns, loaded in %.0f ms, cells %.0f MB\n", table.rowCount() - 1,
                table.columnCount(), loadMs, double(table.memoryBytes()) / 1e6);
    project.SelectCell(kSortColumn, 1);

    double plain = 1e300, sort = 1e300, undo = 1e300, redo = 1e300;
    qint64 historyBytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        plain = std::min(plain, plainSort(project.table()));
        sort = std::min(sort, milliseconds([&] { project.SortAscending(EntryPoint::Menu); }));
        historyBytes = project.history().bytes();
        undo = std::min(undo, milliseconds([&] { project.Undo(); }));
        redo = std::min(redo, milliseconds([&] { project.Redo(); }));
        project.Undo();
        project.StartNewHistory();
    }
    std::printf("plain sort %8.1f ms\n", plain);
    std::printf("Sort       %8.1f ms (ratio %.2f)\n", sort, sort / plain);
    std::printf("Undo       %8.1f ms (ratio %.2f)\n", undo, undo / plain);
    std::printf("Redo       %8.1f ms (ratio %.2f)\n", redo, redo / plain);
    std::printf("history of the sort: %.2f MB (%.1f bytes a row)\n", double(historyBytes) / 1e6,
                double(historyBytes) / double(table.rowCount()));
    return 0;
}
