// Laying out a 1,000,000-row, 13-column table for printing, against a plain
// pass that reads every one of the same cells, measured in the same run:
// the layout alone (pagination, done once for all column bands) and the
// layout with every page's cells made, as the painter asks for them.
// Without an argument the table is the benchmark catalogue widened to 13
// columns; with a project file (e.g. one written by gen_catalogue.py) that
// file's table is measured too.

#include "best_time.h"
#include "catalogue_table.h"
#include "core/files/project_file.h"
#include "core/print/print_layout.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {

constexpr int kDataRows = 1'000'000;
constexpr int kColumns = 13;
constexpr int kRepetitions = 3;

double bestMilliseconds(const std::function<void()>& run)
{
    return BestMilliseconds(run, kRepetitions);
}

// The catalogue with its five text columns repeated up to 13 columns.
Table WideCatalogue()
{
    Table table = CatalogueTable(kDataRows);
    const int source = table.columnCount();
    table.setColumnCount(kColumns);
    for (int c = source; c < kColumns; ++c) {
        const int from = 1 + (c - source) % (source - 1);
        table.setColumnWidth(c, table.columnWidth(from));
        for (int r = 0; r < table.rowCount(); ++r)
            table.setCell(c, r, table.cell(from, r));
    }
    return table;
}

// A4 landscape at 600 dots per inch, less 5 mm margins.
const PrintPageGeometry kPage{6780, 4720, 600};

PrintMeasure FontMeasure()
{
    static const QFont font(QStringLiteral("Liberation Sans"), 12);
    static const QFontMetrics metrics(font);
    constexpr int scale = 600 / 96;
    return {
        [](PrintFontRole, const QString& text) { return metrics.horizontalAdvance(text) * scale; },
        [](PrintFontRole) { return metrics.height() * scale; }};
}

void measure(const char* name, const Table& table)
{
    const PrintSettings settings;
    const CellRect all{0, 0, table.columnCount() - 1, table.rowCount() - 1};
    const QDateTime now = QDateTime::currentDateTime();

    qint64 characters = 0;
    const double plain = bestMilliseconds([&] {
        characters = 0;
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.columnCount(); ++c)
                characters += table.cell(c, r).size();
    });
    int pages = 0;
    const double layoutOnly = bestMilliseconds([&] {
        const PrintLayout layout(table, all, settings, kPage, FontMeasure(), now);
        pages = layout.pageCount();
    });
    qint64 cells = 0;
    const double everyPage = bestMilliseconds([&] {
        const PrintLayout layout(table, all, settings, kPage, FontMeasure(), now);
        cells = 0;
        for (int n = 1; n <= layout.pageCount(); ++n)
            cells += qint64(layout.page(n).cells.size());
    });
    std::printf("%s: %d rows x %d columns, %d pages, %lld cells placed (%lld characters)\n", name,
                table.rowCount(), table.columnCount(), pages, cells, characters);
    std::printf("  plain pass over the cells %8.1f ms\n", plain);
    std::printf("  layout (pagination)       %8.1f ms   ratio %6.3f  (target: well under 1 s)\n",
                layoutOnly, layoutOnly / plain);
    std::printf("  layout and every page     %8.1f ms   ratio %6.3f  (the cells a painter draws)\n",
                everyPage, everyPage / plain);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    measure("benchmark catalogue", WideCatalogue());
    if (argc > 1) {
        Table table;
        LoadFromProjectFile(table, QString::fromLocal8Bit(argv[1]));
        table.renumber();
        measure("project file", table);
    }
    return 0;
}
