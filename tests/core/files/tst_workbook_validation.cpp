// Every workbook the program writes must open in other spreadsheet
// programs with the same cell texts: python3-xlrd (without a single
// warning), Gnumeric's ssconvert (without a word on stderr) and, where it
// is installed, LibreOffice.

#include "common/table_text.h"
#include "core/document/table.h"
#include "core/files/workbook_transfer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Grid = QList<QStringList>;

// The sheet as other programs report it: the table's cells from A1, without
// the empty rows and columns at the end.
Grid expectedSheet(const Table& table)
{
    int rows = 0, columns = 0;
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            if (!table.isCellEmpty(c, r)) {
                rows = std::max(rows, r + 1);
                columns = std::max(columns, c + 1);
            }
    Grid grid;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << table.cell(c, r);
        grid << row;
    }
    return grid;
}

// A catalogue with what could trip a reader: accents, other scripts,
// characters beyond the Basic Multilingual Plane, quotes and separators,
// texts that look like numbers, truth values or formulas, line breaks and
// empty cells.
Table catalogue()
{
    return TableOf({
        {"", "Artist", "Title", "Notes", "Price", "Link"},
        {"1", "Björk", "Homogenic", "Café \"live\", 1997", "007", "http://example.org/a?b=1&c=2"},
        {"2", "坂本龍一", "戦場のメリークリスマス", "", "1.50", "mailto:someone@example.org"},
        {"3", "Μίκης", "Ζορμπάς", "TRUE", "=1+1", ""},
        {"4", "", "Emoji 😀 and 𝄞", "line one\nline two", "-0", "tab\there"},
        {"5", "Ünïcödé", "<b>not bold</b>", "a;b,c", "1E+5", "   padded   "},
    });
}

// Several thousand distinct texts and a few very long ones, so that the
// shared-string table runs over many records and texts are split between
// them, in one-byte and in two-byte form.
Table longTexts()
{
    Table table;
    table.setColumnCount(3);
    table.setRowCount(2001);
    table.setCell(1, 0, "Name");
    table.setCell(2, 0, "Text");
    table.renumber();
    for (int r = 1; r < 2001; ++r) {
        table.setCell(1, r, QStringLiteral("Item %1 with a reasonably long name").arg(r));
        table.setCell(2, r, QString(r % 97 + 1, QChar(u'a' + r % 26)) + QString::number(r));
    }
    table.setCell(2, 500, QString(20000, u'é'));
    table.setCell(2, 501, QString(20000, u'ж') + u'x');
    table.setCell(1, 502, QString(9000, u'q') + QStringLiteral("€"));
    return table;
}

Table wideTable()
{
    Table table;
    table.setColumnCount(53);
    table.setRowCount(3);
    for (int c = 1; c < 53; ++c)
        table.setCell(c, 0, QStringLiteral("Column %1").arg(c));
    table.renumber();
    table.setCell(52, 2, "last");
    return table;
}

Table defaultTable()
{
    Table table;
    table.setCell(1, 0, "Name");
    table.renumber();
    return table;
}

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120'000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString python()
{
    // Debian's interpreter, where python3-xlrd is installed.
    const QString system = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    return system.isEmpty() ? QStandardPaths::findExecutable("python3") : system;
}

// Comma-separated values as written by ssconvert and LibreOffice: fields in
// double quotes may hold commas, quotes (doubled) and line breaks.
Grid parseCsv(const QString& text)
{
    Grid rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (ch == u'"')
                quoted = false;
            else
                field += ch;
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            row << field;
            field.clear();
        } else if (ch == u'\n' || ch == u'\r') {
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else {
            field += ch;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// Rows of a CSV export are as wide as the sheet's used range; the grid from
// the table may be narrower on the right where its last cells are empty.
Grid padded(Grid grid, qsizetype columns)
{
    for (QStringList& row : grid)
        while (row.size() < columns)
            row << QString();
    return grid;
}

// Gnumeric's CSV export starts at the first row and column holding values.
Grid withoutLeadingEmpties(Grid grid)
{
    const auto emptyRow = [](const QStringList& row) {
        return std::all_of(row.begin(), row.end(), [](const QString& c) { return c.isEmpty(); });
    };
    while (!grid.isEmpty() && emptyRow(grid.first()))
        grid.removeFirst();
    const auto firstColumnEmpty = [&grid] {
        return std::all_of(grid.begin(), grid.end(),
                           [](const QStringList& row) { return row.first().isEmpty(); });
    };
    while (!grid.isEmpty() && !grid.first().isEmpty() && firstColumnEmpty())
        for (QStringList& row : grid)
            row.removeFirst();
    return grid;
}

void compareGrids(const Grid& actual, const Grid& expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r)
        QCOMPARE(actual[r], expected[r]);
}

} // namespace

class TestWorkbookValidation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensElsewhere_data();
    void xlrdReadsSameTexts();
    void xlrdReadsSameTexts_data() { opensElsewhere_data(); }
    void gnumericReadsSameTexts();
    void gnumericReadsSameTexts_data() { opensElsewhere_data(); }
    void libreOfficeReadsSameTexts();
    void libreOfficeReadsSameTexts_data() { opensElsewhere_data(); }

private:
    QString exported(const Table& table, const QString& name);

    QTemporaryDir m_dir;
};

void TestWorkbookValidation::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!python().isEmpty(), "python3 is missing (scripts/install-deps installs it)");
    QVERIFY2(!QStandardPaths::findExecutable("ssconvert").isEmpty(),
             "ssconvert is missing (scripts/install-deps installs gnumeric)");
}

void TestWorkbookValidation::opensElsewhere_data()
{
    QTest::addColumn<Table>("table");
    QTest::newRow("catalogue") << catalogue();
    QTest::newRow("long texts over many records") << longTexts();
    QTest::newRow("53 columns, up to BA") << wideTable();
    QTest::newRow("new project, one name") << defaultTable();
}

QString TestWorkbookValidation::exported(const Table& table, const QString& name)
{
    const QString fileName = m_dir.filePath(name + ".xls");
    ExportWorkbook(table, fileName);
    return fileName;
}

void TestWorkbookValidation::xlrdReadsSameTexts()
{
    QFETCH(Table, table);
    const QString fileName = exported(table, QTest::currentDataTag());
    const Run xlrd = run(python(), {QUELLARY_TEST_DATA "/files/xls_cells.py", fileName});
    QVERIFY2(xlrd.exitCode == 0, xlrd.err.constData());
    const QJsonObject result = QJsonDocument::fromJson(xlrd.out).object();
    QCOMPARE(result["log"].toString(), QString());
    QCOMPARE(result["sheets"].toInt(), 1);
    Grid grid;
    for (const QJsonValue row : result["rows"].toArray()) {
        QStringList cells;
        for (const QJsonValue cell : row.toArray())
            cells << cell.toString();
        grid << cells;
    }
    compareGrids(grid, expectedSheet(table));
}

void TestWorkbookValidation::gnumericReadsSameTexts()
{
    QFETCH(Table, table);
    const QString fileName = exported(table, QTest::currentDataTag());
    const QString csv = fileName + ".csv";
    // Settings go to memory: no desktop session to store them in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("GSETTINGS_BACKEND", "memory");
    const Run ssconvert =
        run("ssconvert", {"--export-type=Gnumeric_stf:stf_csv", fileName, csv}, environment);
    QCOMPARE(QString::fromUtf8(ssconvert.err), QString());
    QCOMPARE(ssconvert.exitCode, 0);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Grid expected = expectedSheet(table);
    compareGrids(parseCsv(QString::fromUtf8(file.readAll())),
                 withoutLeadingEmpties(padded(expected, expected.first().size())));
}

void TestWorkbookValidation::libreOfficeReadsSameTexts()
{
    // LibreOffice is too large an installation for every test machine; where
    // it is installed, it reads the workbooks too.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    QFETCH(Table, table);
    const QString fileName = exported(table, QTest::currentDataTag());
    const QString outDir = m_dir.filePath("libreoffice");
    const QString profile = QUrl::fromLocalFile(m_dir.filePath("lo-profile")).toString();
    const Run convert =
        run(soffice, {"-env:UserInstallation=" + profile, "--headless", "--convert-to",
                      "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", outDir, fileName});
    QCOMPARE(convert.exitCode, 0);
    QFile file(outDir + "/" + QFileInfo(fileName).completeBaseName() + ".csv");
    QVERIFY2(file.open(QIODevice::ReadOnly), convert.err.constData());
    const Grid expected = expectedSheet(table);
    compareGrids(parseCsv(QString::fromUtf8(file.readAll())),
                 padded(expected, expected.first().size()));
}

QTEST_GUILESS_MAIN(TestWorkbookValidation)
#include "tst_workbook_validation.moc"
