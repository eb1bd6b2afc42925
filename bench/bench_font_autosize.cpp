// Times the Font command with "Auto Size Cells/Rows On Font Change" on over
// a catalogue of 1,000,000 rows shown in the grid: the table and print
// fonts set, every row sized to one line and every column to its widest
// text, and the view following. The baseline is one plain pass that reads
// every byte of every cell of the same table, measured in the same run.
//
// Usage: bench_font_autosize [catalogue.qlx]
// Without an argument it measures the synthetic catalogue of 6 columns;
// with one, also the project file given, e.g. one written by
// gen_catalogue.py 1000000 catalogue.qlx (13 columns of real-length texts).

#include "catalogue_table.h"
#include "core/files/project_file.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"
#include "gui/app/dialog_questions.h"
#include "gui/document/string_grid.h"
#include "gui/settings/font_settings_qt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>

#include <cstdio>
#include <functional>

namespace {

double secondsFor(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The baseline: every byte of every cell read once, as any pass that
// looks at all the texts must.
qint64 readEveryCell(const Table& table)
{
    qint64 sum = 0;
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            for (char byte : table.cellUtf8(c, r))
                sum += static_cast<unsigned char>(byte);
    return sum;
}

void measure(const char* name, Table table)
{
    DialogQuestions questions;
    TextLookup texts;
    Project project(questions, texts);
    project.ReplaceTable(std::move(table));
    project.settings().autoSizeOnFontChange = true;
    StringGrid grid(project);
    // The view follows as in the program; its share of the time is kept apart.
    double view = 0;
    QObject::connect(&project, &Project::tableChanged, &grid, [&](const TableChange& change) {
        view += secondsFor([&] { grid.apply(change); });
    });
    grid.resize(1000, 700);
    grid.show();
    QApplication::processEvents();

    qint64 checksum = 0;
    const double baseline = secondsFor([&] { checksum = readEveryCell(project.table()); });

    // Two sizes, so that the second run changes every width and height again.
    for (int height : {-16, -13}) {
        const FontSettings font = MakeFont(QStringLiteral("Liberation Sans"), height);
        view = 0;
        const double seconds = secondsFor([&] {
            const QFontMetrics metrics(ToQFont(font));
            project.SelectFont(font, metrics.height(), [metrics](const QString& text) {
                return metrics.horizontalAdvance(text);
            });
            view += secondsFor([&] {
                grid.applySettings();
                QApplication::processEvents();
            });
        });
        std::printf("%-20s %7d rows x %2d columns, %2d px: %6.3f s (table %6.3f s, view %6.3f s)"
                    "   baseline (read every byte, sum %lld) %6.3f s   ratio %5.2f\n",
                    name, project.table().rowCount() - 1, project.table().columnCount(), -height,
                    seconds, seconds - view, view, (long long)checksum, baseline,
                    seconds / baseline);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    measure("synthetic catalogue", CatalogueTable(1'000'000));
    if (argc > 1) {
        Table table;
        LoadFromProjectFile(table, QString::fromLocal8Bit(argv[1]));
        measure("project file", std::move(table));
    }
    return 0;
}
