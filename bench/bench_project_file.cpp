// Saving and loading a 200,000 x 6 project against the plain file work it
// cannot avoid: writing the same bytes with one write, and reading them and
// splitting them into lines.

#include "best_time.h"
#include "catalogue_table.h"
#include "core/document/table.h"
#include "core/files/project_file.h"

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kDataRows = 200'000;
constexpr int kRepetitions = 5;

double bestMilliseconds(const std::function<void()>& run)
{
    return BestMilliseconds(run, kRepetitions);
}

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The baseline readers: the bytes and their lines, nothing more; once as a
// list of lines, once only finding where each line ends.
qsizetype readAndSplit(const QString& fileName)
{
    const QByteArray bytes = readAll(fileName);
    return bytes.split('\n').size();
}

qsizetype readAndScanLines(const QString& fileName)
{
    const QByteArray bytes = readAll(fileName);
    qsizetype lines = 0;
    for (qsizetype at = 0; (at = bytes.indexOf('\n', at)) >= 0; ++at)
        ++lines;
    return lines;
}

void writeOnce(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// What the save's safe replacement costs by itself: the same bytes through
// a temporary file that is synced to disk and renamed over the old one.
void writeSafely(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString projectName = dir.filePath("bench.qlx");
    const QString baselineName = dir.filePath("baseline.qlx");

    const Table table = CatalogueTable(kDataRows);
    SaveToProjectFile(table, projectName);
    const QByteArray bytes = readAll(projectName);

    const double save = bestMilliseconds([&] { SaveToProjectFile(table, projectName); });
    const double write = bestMilliseconds([&] { writeOnce(baselineName, bytes); });
    const double safeWrite = bestMilliseconds([&] { writeSafely(baselineName, bytes); });
    qsizetype lines = 0;
    const double load = bestMilliseconds([&] {
        Table loaded;
        LoadFromProjectFile(loaded, projectName);
    });
    const double split = bestMilliseconds([&] { lines = readAndSplit(projectName); });
    const double scan = bestMilliseconds([&] { lines = readAndScanLines(projectName); });

    std::printf("project file: %d rows x 6 columns, %.1f MB, %lld lines\n", kDataRows,
                bytes.size() / 1e6, static_cast<long long>(lines));
    std::printf("save %8.1f ms   baseline write       %8.1f ms   ratio %.2f (goal <= 3)\n", save,
                write, save / write);
    std::printf("save %8.1f ms   baseline safe write  %8.1f ms   ratio %.2f (same sync + rename)\n",
                save, safeWrite, save / safeWrite);
    std::printf("load %8.1f ms   baseline read+split  %8.1f ms   ratio %.2f (goal <= 3)\n", load,
                split, load / split);
    std::printf("load %8.1f ms   baseline read+scan   %8.1f ms   ratio %.2f (stricter)\n", load,
                scan, load / scan);
    return 0;
}
