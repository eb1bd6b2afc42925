// Times the grid view over a table of 1,000,000 rows x 6 columns: putting the
// table into the view, jumping to its last row, and the other steps that must
// not visit every row. Each figure is printed with its ratio to the time
// needed to build the table itself, measured in the same run.

#include "core/project/project.h"
#include "core/settings/text_lookup.h"
#include "gui/app/dialog_questions.h"
#include "gui/document/string_grid.h"
#include "gui/document/table_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kColumns = 6;

double secondsFor(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e9;
}

void report(const char* what, double seconds, double baseline)
{
    std::printf("%-48s %8.3f s   ratio to building the table %6.3f\n", what, seconds,
                seconds / baseline);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    DialogQuestions questions;
    TextLookup texts;
    Project project(questions, texts);
    Table& table = project.table();
    const double build = secondsFor([&] {
        table.setColumnCount(kColumns);
        table.setRowCount(kRows + 1);
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c < kColumns; ++c)
                table.setCellUtf8(c, r, QByteArray::number(r * 7 + c));
        table.renumber();
    });
    std::printf("%-48s %8.3f s   (baseline)\n", "build the 1,000,000 x 6 table", build);

    StringGrid* grid = nullptr;
    const double show = secondsFor([&] {
        grid = new StringGrid(project);
        QObject::connect(&project, &Project::tableChanged, grid, &StringGrid::apply);
        grid->resize(1000, 700);
        grid->show();
        QApplication::processEvents();
    });
    report("set into the view (model reset + show)", show, build);

    const double jump = secondsFor([&] {
        grid->setCurrentCell(3, kRows);
        grid->scrollTo(grid->currentIndex());
        QApplication::processEvents();
    });
    report("jump to the last row", jump, build);

    const double refresh = secondsFor([&] {
        table.sizeAllRows(false, 18);
        for (int r = 1; r <= kRows; r += kRows / 10)
            table.setRowHeight(r, 40);
        grid->apply(TableChange::everything());
        QApplication::processEvents();
    });
    report("refresh, new uniform height + 10 exceptions", refresh, build);

    const double move = secondsFor([&] {
        grid->verticalHeader()->moveSection(kRows - 1, 0);
        QApplication::processEvents();
    });
    report("drag the last row to the top", move, build);

    const double insert = secondsFor([&] {
        grid->setCurrentCell(1, 1);
        project.InsertRowAfterCurrent(); // the Insert key
        QApplication::processEvents();
    });
    report("insert a row near the top", insert, build);

    // Sizing a column measures its widest text: shaping every row is the
    // plain way, and the baseline the bounded measure is held against.
    const Table::TextWidth width = grid->textWidthFunction();
    int shaped = 0;
    const double widestAll = secondsFor([&] {
        for (int r = 0; r < table.rowCount(); ++r)
            if (!table.isCellEmpty(2, r))
                shaped = std::max(shaped, width(table.cell(2, r)));
    });
    report("widest text, every row shaped", widestAll, build);
    const double sizing = secondsFor([&] { table.sizeColumn(2, width); });
    report("size a column to its widest text", sizing, build);
    std::printf("%-48s %8.3f     (target below 0.2 s; %.1fx faster than shaping every row)\n", "",
                sizing, widestAll / sizing);
    if (table.columnWidth(2) != shaped + width("xx"))
        std::printf("MISMATCH: %d vs %d pixels\n", table.columnWidth(2) - width("xx"), shaped);
    const int xx = grid->textWidth("xx");
    const double typing =
        secondsFor([&] { table.widestText(2, width, table.columnWidth(2) - xx); });
    report("widest text beyond the column width (first key)", typing, build);

    // A project file may declare far more columns than anyone types: each
    // with its own width, they go into the header in time linear in their
    // number (one resize per column), not quadratic.
    constexpr int kWideColumns = 300'000;
    Project wideProject(questions, texts);
    Table& wide = wideProject.table();
    const double buildWide = secondsFor([&] {
        wide.setColumnCount(kWideColumns);
        wide.setRowCount(2);
        for (int c = 1; c < kWideColumns; ++c)
            wide.setColumnWidth(c, 40 + c % 97);
    });
    std::printf("%-48s %8.3f s   (baseline)\n", "build a 300,000-column table", buildWide);
    StringGrid wideGrid(wideProject);
    wideGrid.resize(1000, 700);
    wideGrid.show();
    const double wideShow = secondsFor([&] {
        wideGrid.apply(TableChange::everything());
        QApplication::processEvents();
    });
    std::printf("%-48s %8.3f s   ratio to building it %6.3f\n",
                "300,000 column widths into the view", wideShow, wideShow / buildWide);

    delete grid;
    return 0;
}
