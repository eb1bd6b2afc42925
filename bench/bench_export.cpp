// Exporting a 200,000-row project to text, HTML and an Excel workbook, and
// importing the workbook back, each against the plain file work of the same
// size measured in the same run: writing the same number of bytes with one
// write (and through a temporary file that is renamed, as the exports do),
// and for the import reading the workbook's bytes.
//
// A worksheet of an .xls workbook holds at most 65,536 rows, so the
// 200,000-row table is refused with a message; the workbook figures are
// taken at the largest table a worksheet holds and scaled to 200,000 rows.

#include "best_time.h"
#include "catalogue_table.h"
#include "common/one_step_import.h"
#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/html_export.h"
#include "core/files/text_export.h"
#include "core/files/workbook_transfer.h"
#include "core/files/workbook_writer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kDataRows = 200'000;
constexpr int kRepetitions = 3;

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

void writeOnce(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void writeSafely(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
}

// Times an export and the two baselines writing as many bytes as it did.
void compareWithRawWrite(const char* name, const QString& fileName,
                         const std::function<void()>& exportIt, const QString& baselineName,
                         const char* goal)
{
    exportIt();
    const QByteArray bytes = readAll(fileName);
    const double exported = bestMilliseconds(exportIt);
    const double write = bestMilliseconds([&] { writeOnce(baselineName, bytes); });
    const double safeWrite = bestMilliseconds([&] { writeSafely(baselineName, bytes); });
    std::printf("%-5s %6.1f MB  export %8.1f ms   raw write %7.1f ms   ratio %5.2f  %s\n", name,
                bytes.size() / 1e6, exported, write, exported / write, goal);
    std::printf("%-5s %6s     export %8.1f ms   safe write %6.1f ms   ratio %5.2f  "
                "(same temporary file and rename)\n",
                name, "", exported, safeWrite, exported / safeWrite);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 10));
    const Table::TextWidth textWidth = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text);
    };

    QTemporaryDir dir;
    const QString baseline = dir.filePath("baseline");
    const Table table = CatalogueTable(kDataRows, true);
    std::printf("project: %d rows x 6 columns\n", kDataRows);

    compareWithRawWrite(
        "text", dir.filePath("export.txt"),
        [&] { ExportTextFile(table, dir.filePath("export.txt")); }, baseline, "(goal <= 3)");
    compareWithRawWrite(
        "HTML", dir.filePath("export.htm"),
        [&] { ExportHtmlFile(table, dir.filePath("export.htm"), QStringLiteral("#B4B4B4")); },
        baseline, "(goal <= 3)");

    QElapsedTimer refusal;
    refusal.start();
    try {
        ExportWorkbook(table, dir.filePath("too_large.xls"));
        std::printf("xls   the %d-row table was written?\n", kDataRows);
    } catch (const UserError& error) {
        std::printf("xls   %d rows refused in %.1f ms: %s.\n", kDataRows,
                    refusal.nsecsElapsed() / 1e6, qPrintable(error.text()));
    }

    const int sheetRows = WorkbookWriter::kMaxRows - 1;
    const Table largest = CatalogueTable(sheetRows, true);
    const double scale = double(kDataRows) / sheetRows;
    const QString workbook = dir.filePath("export.xls");
    compareWithRawWrite(
        "xls", workbook, [&] { ExportWorkbook(largest, workbook); }, baseline, "(at 65,535 rows)");
    const double exported = bestMilliseconds([&] { ExportWorkbook(largest, workbook); });
    const double read = bestMilliseconds([&] { readAll(workbook); });
    Table imported;
    const double import = bestMilliseconds([&] { ImportWorkbook(imported, workbook, textWidth); });
    std::printf("xls   import %8.1f ms   raw read %8.1f ms   ratio %5.2f  (at 65,535 rows, "
                "column sizing included)\n",
                import, read, import / read);
    std::printf("xls   scaled to %d rows: export %.2f s, import %.2f s (goal < 3 s each)\n",
                kDataRows, exported * scale / 1000, import * scale / 1000);
    return imported.rowCount() == largest.rowCount() + 1 ? 0 : 1;
}
