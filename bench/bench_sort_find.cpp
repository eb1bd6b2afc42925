// Sorting and searching a 1,000,000 x 6 table of random 8-character texts.
// Sort Ascending runs beside GNU sort (LC_ALL=C) of the same rows written as
// tab-separated lines, in the same run; with texts of one length, sorting
// whole lines by bytes is the same order as sorting by the first column with
// ties decided by the next ones. Find looks for a text that is nowhere in
// the table, against a goal of 100 ms (grep of the same file for reference).

#include "core/document/table.h"
#include "core/document/table_find.h"
#include "core/document/table_sort.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr int kDataRows = 1'000'000;
constexpr int kDataColumns = 6;
constexpr int kTextLength = 8;
constexpr int kRounds = 3;
constexpr double kFindGoalMs = 100;
// Never in a cell: the texts are letters and digits only.
const QString kAbsentText = QStringLiteral("q-q");

Table randomTable()
{
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937_64 random(1997);
    std::uniform_int_distribution<int> letter(0, int(sizeof kAlphabet) - 2);
    Table table;
    table.setColumnCount(kDataColumns + 1);
    table.setRowCount(kDataRows + 1);
    for (int c = 1; c <= kDataColumns; ++c)
        table.setCell(c, 0, QStringLiteral("Column %1").arg(c));
    table.renumber();
    char text[kTextLength];
    for (int r = 1; r <= kDataRows; ++r)
        for (int c = 1; c <= kDataColumns; ++c) {
            for (char& ch : text)
                ch = kAlphabet[letter(random)];
            table.setCellUtf8(c, r, QByteArrayView(text, kTextLength));
        }
    return table;
}

// The data cells as tab-separated lines, one per data row.
QByteArray dataRowsAsTsv(const Table& table)
{
    QByteArray tsv;
    tsv.reserve(qsizetype(kDataRows) * kDataColumns * (kTextLength + 1));
    for (int r = 1; r < table.rowCount(); ++r)
        for (int c = 1; c < table.columnCount(); ++c) {
            tsv.append(table.cellUtf8(c, r));
            tsv.append(c + 1 < table.columnCount() ? '\t' : '\n');
        }
    return tsv;
}

double milliseconds(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs a program in the C locale and returns its wall time; -1 when it failed.
double runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const Table original = randomTable();
    const QString input = folder.filePath(QStringLiteral("rows.tsv"));
    const QString sortedByGnu = folder.filePath(QStringLiteral("sorted.tsv"));
    if (!folder.isValid() || !writeFile(input, dataRowsAsTsv(original))) {
        std::fprintf(stderr, "cannot write the rows to a temporary folder\n");
        return 1;
    }

    double ours = 1e300;
    double gnu = 1e300;
    Table sorted;
    for (int round = 0; round < kRounds; ++round) {
        sorted = original;
        ours =
            std::min(ours, milliseconds([&sorted] { SortRows(sorted, 1, SortOrder::Ascending); }));
        const double gnuRound =
            runProgram(QStringLiteral("sort"), {QStringLiteral("-o"), sortedByGnu, input});
        if (gnuRound < 0) {
            std::fprintf(stderr, "GNU sort did not run\n");
            return 1;
        }
        gnu = std::min(gnu, gnuRound);
    }
    const bool sameOrder = dataRowsAsTsv(sorted) == readFile(sortedByGnu);
    std::printf("sort ascending %d x %d: %.1f ms; LC_ALL=C sort of the same rows: %.1f ms; "
                "ratio %.2f (goal <= 1); same order: %s\n",
                kDataRows, kDataColumns, ours, gnu, ours / gnu, sameOrder ? "yes" : "NO");

    const FindOptions optionSets[] = {{false, false}, {true, false}, {false, true}};
    const char* optionNames[] = {"any case", "match case", "whole cell"};
    bool findOk = true;
    for (int i = 0; i < 3; ++i) {
        double best = 1e300;
        CellPosition hit;
        for (int round = 0; round < kRounds; ++round) {
            FindState state;
            best = std::min(best, milliseconds([&] {
                                hit = FindFirst(original, state, kAbsentText, optionSets[i]);
                            }));
        }
        findOk = findOk && !hit.isFound();
        std::printf("find an absent text (%s) in %d x %d: %.1f ms; ratio to the %.0f ms goal "
                    "%.2f\n",
                    optionNames[i], kDataRows, kDataColumns, best, kFindGoalMs, best / kFindGoalMs);
    }
    const double grep =
        runProgram(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("-i"),
                                            QStringLiteral("-F"), kAbsentText, input});
    std::printf("for reference, LC_ALL=C grep -ciF of the same rows: %.1f ms\n", grep);
    return sameOrder && findOk ? 0 : 1;
}
