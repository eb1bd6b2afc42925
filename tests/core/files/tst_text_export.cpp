#include "common/error_text.h"
#include "common/file_size_limit.h"
#include "common/table_text.h"
#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/text_export.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Grid = QList<QStringList>;

QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestTextExport : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void bytes_data();
    void bytes();
    void oneLinePerRowOfALargeTable();
    void cannotCreate();
    void failedWriteKeepsPreviousFile();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestTextExport::bytes_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QByteArray>("file");

    // The longest entry of "Title" has 9 characters: a field of 10. The
    // empty "Notes" column still takes one blank per line, and the blanks at
    // the ends of the lines are written.
    QTest::newRow("fixed-width columns")
        << TableOf(
               {{"", "Artist", "Title", ""}, {"1", "Band", "Long Name", ""}, {"2", "", "B", ""}})
        << QByteArray("  Artist Title      \r\n"
                      "1 Band   Long Name  \r\n"
                      "2        B          \r\n");
    QTest::newRow("first line of a cell only")
        << TableOf({{"", "Notes"}, {"1", "Side A\r\nSide B"}})
        << QByteArray("  Notes  \r\n"
                      "1 Side A \r\n");
    QTest::newRow("LF without CR written whole") << TableOf({{"", "Notes"}, {"1", "a\nb"}})
                                                 << QByteArray("  Notes \r\n"
                                                               "1 a\nb   \r\n");
    // The width counts a cell's first line, up to its first CR; the text
    // written runs to its first CR LF, with no blanks when it is longer.
    QTest::newRow("CR without LF written whole, counted up to the CR")
        << TableOf({{"", "N"}, {"1", "a\rb"}})
        << QByteArray("  N \r\n"
                      "1 a\rb\r\n");
    QTest::newRow("CR without LF in a long text")
        << TableOf({{"", "N"}, {"1", "0123456789\rabcdefghij"}, {"2", "x"}})
        << QByteArray("  N          \r\n"
                      "1 0123456789\rabcdefghij\r\n"
                      "2 x          \r\n");
    QTest::newRow("widths in characters, text in UTF-8")
        << TableOf({{"", "Name"}, {"1", "Café"}, {"2", "日本語"}})
        << QByteArray("  Name \r\n"
                      "1 Caf\xC3\xA9 \r\n"
                      "2 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E  \r\n");
    // Longer texts are looked at eight bytes at a time: the line break and
    // the characters of several bytes count wherever they fall.
    QTest::newRow("long texts")
        << TableOf({{"", "0123456789ABC\r\nrest"}, {"1", "éééééééééé"}, {"2", "abcdefghij\rk"}})
        << QByteArray("  0123456789ABC \r\n"
                      "1 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                      "\xC3\xA9\xC3\xA9    \r\n"
                      "2 abcdefghij\rk  \r\n");
    QTest::newRow("an empty table is blanks")
        << TableOf({{"", ""}, {"", ""}}) << QByteArray("  \r\n  \r\n");
}

void TestTextExport::bytes()
{
    QFETCH(Table, table);
    const QString fileName = path("export.txt");
    ExportTextFile(table, fileName);
    QTEST(readFile(fileName), "file");
}

void TestTextExport::oneLinePerRowOfALargeTable()
{
    Table table;
    table.setColumnCount(3);
    table.setRowCount(50'001);
    table.renumber();
    table.setCell(2, 777, "x");
    const QString fileName = path("large.txt");
    ExportTextFile(table, fileName);
    const QByteArray bytes = readFile(fileName);
    QCOMPARE(bytes.count("\r\n"), 50'001);
    // Every line as wide as the widest: "50000" + 1, 1 blank, 1 + 1.
    QCOMPARE(bytes.size(), 50'001 * (6 + 1 + 2 + 2));
}

void TestTextExport::cannotCreate()
{
    const QString fileName = path("missing/folder.txt");
    QCOMPARE(ErrorTextOf([&] { ExportTextFile(Table(), fileName); }),
             "Cannot create file " + fileName);
    QVERIFY(!QFileInfo::exists(fileName));
}

void TestTextExport::failedWriteKeepsPreviousFile()
{
    QVERIFY(QDir(m_dir.path()).mkdir("kept"));
    const QString fileName = path("kept/kept.txt");
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    Table big;
    big.setRowCount(100'000);
    big.renumber();
    QString error;
    {
        const FileSizeLimit limit(4096);
        error = ErrorTextOf([&] { ExportTextFile(big, fileName); });
    }
    QVERIFY2(error.startsWith("Cannot write file " + fileName + ": "), qPrintable(error));
    QCOMPARE(readFile(fileName), QByteArray("old contents"));
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
}

QTEST_APPLESS_MAIN(TestTextExport)
#include "tst_text_export.moc"
