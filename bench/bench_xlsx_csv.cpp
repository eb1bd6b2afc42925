// Exporting a catalogue of 13 columns to .xlsx and to CSV and importing each
// back, against writing and reading the same bytes raw in the same run.
// The catalogue is a project file made by gen_catalogue.py and opened
// through the core:
//   gen_catalogue.py 1000000 /tmp/cat.qlx && bench_xlsx_csv /tmp/cat.qlx
// Each figure is the best of a few runs (one for tables past 300,000 rows,
// where a run takes long enough to stand for itself). Each import also
// reports how far it raised the peak resident memory, beside the size of
// the table it built.

#include "best_time.h"
#include "common/one_step_import.h"
#include "common/process_memory.h"
#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/csv_transfer.h"
#include "core/files/project_file.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include <malloc.h>

namespace {

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeRaw(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Lowers the peak resident memory to the current figure, so that the next
// reading of VmHWM covers only what runs after this.
void resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

int charWidth(const QString& text)
{
    return int(text.size()) * 7;
}

double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The best wall time of the runs and the least processor time: on a busy
// machine the wall time counts the waits for a core, the processor time
// does not.
struct Timing
{
    double wallMs = 0;
    double processorMs = 0;
};

Timing bestTimes(const std::function<void()>& run, int repetitions)
{
    double processor = 1e300;
    const double wall = BestMilliseconds(
        [&] {
            const double from = processorMilliseconds();
            run();
            processor = std::min(processor, processorMilliseconds() - from);
        },
        repetitions);
    return {wall, processor};
}

void report(const char* what, Timing timing, double rawMs, qint64 bytes)
{
    std::printf("%-12s %8.0f ms (cpu %7.0f ms)  raw %6.0f ms  x%7.1f  (%lld MB)\n", what,
                timing.wallMs, timing.processorMs, rawMs, timing.wallMs / std::max(rawMs, 0.001),
                static_cast<long long>(bytes >> 20));
}

void measure(const char* format, const Table& table, const QString& folder, int repetitions,
             const std::function<void(const Table&, const QString&)>& exportTo)
{
    const QString fileName = folder + "/out." + format;
    const QString rawName = folder + "/raw." + format;
    const Timing exportTime = bestTimes([&] { exportTo(table, fileName); }, repetitions);
    const QByteArray bytes = readAll(fileName);
    const double rawWriteMs = BestMilliseconds([&] { writeRaw(rawName, bytes); }, repetitions);
    const QByteArray exportName = QByteArray("export ") + format;
    report(exportName.constData(), exportTime, rawWriteMs, bytes.size());

    qint64 tableBytes = 0;
    malloc_trim(0); // what earlier runs freed is no longer counted as resident
    const long long residentBefore = statusKilobytes("VmRSS");
    resetPeakMemory();
    const Timing importTime = bestTimes(
        [&] {
            Table back;
            if (QByteArray(format) == "csv")
                ImportCsvFile(back, fileName, charWidth);
            else
                ImportWorkbook(back, fileName, charWidth);
            tableBytes = back.memoryBytes();
        },
        repetitions);
    const long long peakGrowth = statusKilobytes("VmHWM") - residentBefore;
    const double rawReadMs = BestMilliseconds([&] { readAll(rawName).size(); }, repetitions);
    const QByteArray importName = QByteArray("import ") + format;
    report(importName.constData(), importTime, rawReadMs, bytes.size());
    std::printf("  peak memory +%lld MB for a table of %lld MB\n", peakGrowth >> 10,
                static_cast<long long>(tableBytes >> 20));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CATALOGUE.qlx (made by gen_catalogue.py)\n", argv[0]);
        return 2;
    }
    Table table;
    try {
        LoadFromProjectFile(table, QString::fromLocal8Bit(argv[1]));
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    std::printf("%d rows x %d columns\n", table.rowCount() - 1, table.columnCount());
    const int repetitions = table.rowCount() > 300'000 ? 1 : 3;
    QTemporaryDir folder;
    try {
        measure("xlsx", table, folder.path(), repetitions, [](const Table& t, const QString& name) {
            XlsxWriter::ExportXlsxWorkbook(t, name);
        });
        measure("csv", table, folder.path(), repetitions,
                [](const Table& t, const QString& name) { ExportCsvFile(t, name); });
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
