// Exporting a catalogue of 13 columns to .xlsx and to CSV and importing each
// back, against writing and reading the same bytes raw in the same run.
// The catalogue is a project file made by gen_catalogue.py and opened
// through the core:
//   gen_catalogue.py 1000000 /tmp/cat.qlx && bench_xlsx_csv /tmp/cat.qlx
// Each figure is the best of a few runs (one for tables past 300,000 rows,
// where a run takes long enough to stand for itself).

#include "best_time.h"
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

int charWidth(const QString& text)
{
    return int(text.size()) * 7;
}

void report(const char* what, double ms, double rawMs, qint64 bytes)
{
    std::printf("%-22s %9.0f ms  raw %7.0f ms  x%6.1f  (%lld MB)\n", what, ms, rawMs,
                ms / std::max(rawMs, 0.001), static_cast<long long>(bytes >> 20));
}

void measure(const char* format, const Table& table, const QString& folder, int repetitions,
             const std::function<void(const Table&, const QString&)>& exportTo)
{
    const QString fileName = folder + "/out." + format;
    const QString rawName = folder + "/raw." + format;
    const double exportMs = BestMilliseconds([&] { exportTo(table, fileName); }, repetitions);
    const QByteArray bytes = readAll(fileName);
    const double rawWriteMs = BestMilliseconds([&] { writeRaw(rawName, bytes); }, repetitions);
    const QByteArray exportName = QByteArray("export ") + format;
    report(exportName.constData(), exportMs, rawWriteMs, bytes.size());

    const double importMs = BestMilliseconds(
        [&] {
            Table back;
            if (QByteArray(format) == "csv")
                ImportCsvFile(back, fileName, charWidth);
            else
                ImportWorkbook(back, fileName, charWidth);
        },
        repetitions);
    const double rawReadMs = BestMilliseconds([&] { readAll(rawName).size(); }, repetitions);
    const QByteArray importName = QByteArray("import ") + format;
    report(importName.constData(), importMs, rawReadMs, bytes.size());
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
        measure("xlsx", table, folder.path(), repetitions, XlsxWriter::ExportXlsxWorkbook);
        measure("csv", table, folder.path(), repetitions, ExportCsvFile);
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
