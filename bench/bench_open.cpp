// Opening a 200,000-row project through the Open command's code path (a
// fresh table read from the file, renumbered and swapped in, the title and
// the change sent) against the bare load of the same file into a table,
// measured in the same run. A 1,000,000-row file shows how both grow.

#include "best_time.h"
#include "catalogue_table.h"
#include "core/app/questions.h"
#include "core/files/project_file.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"
#include "no_questions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRepetitions = 3;

void writeCatalogue(const QString& fileName, int dataRows)
{
    SaveToProjectFile(CatalogueTable(dataRows), fileName);
}

double bestMilliseconds(const std::function<void()>& run)
{
    return BestMilliseconds(run, kRepetitions);
}

void measure(const QTemporaryDir& dir, int dataRows)
{
    const QString fileName = dir.filePath(QStringLiteral("catalogue-%1.qlx").arg(dataRows));
    writeCatalogue(fileName, dataRows);

    const double bare = bestMilliseconds([&] {
        Table table;
        LoadFromProjectFile(table, fileName);
    });

    NoQuestions questions;
    TextLookup texts;
    // Open after a new project, as after start-up.
    double open = 1e300;
    for (int i = 0; i < kRepetitions; ++i) {
        Project project(questions, texts);
        project.NewProject(ProjectKind::MusicCD);
        QElapsedTimer timer;
        timer.start();
        project.Open(fileName);
        open = std::min(open, timer.nsecsElapsed() / 1e6);
    }
    // Open over a project of the same size: the old table stays until the
    // new one is read, and is freed inside the measured time.
    Project project(questions, texts);
    project.Open(fileName);
    const double reopen = bestMilliseconds([&] { project.Open(fileName); });

    std::printf("%9d rows: bare load %8.1f ms, Open %8.1f ms (ratio %.2f, target 1.5), "
                "Open over a loaded project %8.1f ms (ratio %.2f)\n",
                dataRows, bare, open, open / bare, reopen, reopen / bare);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    measure(dir, 200'000);
    measure(dir, 1'000'000);
    return 0;
}
