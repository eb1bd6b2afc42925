/*
 * Checks that SortRows orders the data rows by the bytes of their UTF-8 texts, first in the chosen
 * column, then in the columns to its right. Whole rows move with their heights, the header row
 * stays on top, and column 0 is numbered afresh. Small tables pin down single rules; the last test
 * fills a large table at random and compares it with std::sort on plain strings.
 */
#include "core/document/table_sort.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

// Lets SortOrder travel through the QtTest data tables, which store values by meta type.
Q_DECLARE_METATYPE(SortOrder)

class TestTableSort : public QObject
{
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void tiesAreDecidedByTheColumnsToTheRightOnly();
    void wholeRowsMoveWithTheirHeightsAndAreRenumbered();
    void columnZeroSortsTheNumbersAsTexts();
    void sortColumnPastTheLastColumn();
    void agreesWithAPlainByteSort_data();
    void agreesWithAPlainByteSort();
};

namespace {

// One data column holding `texts`, rows numbered.
Table singleColumn(const QStringList& texts)
{
    Table table;
    table.setRowCount(int(texts.size()) + 1);
    table.setCell(1, 0, QStringLiteral("Name"));
    for (int i = 0; i < texts.size(); ++i)
        table.setCell(1, i + 1, texts[i]);
    table.renumber();
    return table;
}

QStringList column(const Table& table, int c)
{
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r)
        texts << table.cell(c, r);
    return texts;
}

QStringList numbers(int count)
{
    // Starts with an empty text for the corner cell (0, 0), which gets no number.
    QStringList result{QString()};
    for (int r = 1; r <= count; ++r)
        result << QString::number(r);
    return result;
}

} // namespace

void TestTableSort::order_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<SortOrder>("order");
    QTest::addColumn<QStringList>("sorted");

    const QStringList mixed{"b", "B", "a", ""};
    QTest::newRow("empty first, upper case before lower")
        << mixed << SortOrder::Ascending << QStringList{"", "B", "a", "b"};
    QTest::newRow("descending is the exact reverse")
        << mixed << SortOrder::Descending << QStringList{"b", "a", "B", ""};
    QTest::newRow("a prefix first") << QStringList{"abc", "a", "ab", "abd"} << SortOrder::Ascending
                                    << QStringList{"a", "ab", "abc", "abd"};
    // All four texts share the first eight bytes, so length and the later bytes decide: the
    // shorter text comes first, and Z (5A) comes before j (6A).
    QTest::newRow("prefix beyond the first eight bytes")
        << QStringList{"abcdefghij", "abcdefghi", "abcdefgh", "abcdefghiZ"} << SortOrder::Ascending
        << QStringList{"abcdefgh", "abcdefghi", "abcdefghiZ", "abcdefghij"};
    QTest::newRow("numbers as texts") << QStringList{"9", "10", "100", "1"} << SortOrder::Ascending
                                      << QStringList{"1", "10", "100", "9"};
    QTest::newRow("space and punctuation by code")
        << QStringList{"a", " z", "!", "~"} << SortOrder::Ascending
        << QStringList{" z", "!", "a", "~"};
    // Code point order, not UTF-16 order: U+1F600 comes after U+FF21.
    QTest::newRow("non-ASCII by code point")
        << QStringList{"😀", "Ａ", "é", "z", "E"} << SortOrder::Ascending
        << QStringList{"E", "z", "é", "Ａ", "😀"};
}

void TestTableSort::order()
{
    QFETCH(QStringList, texts);
    QFETCH(SortOrder, order);
    QFETCH(QStringList, sorted);
    Table table = singleColumn(texts);
    QCOMPARE(SortRows(table, 1, order), TableChange::everything());
    // The list from column() includes row 0, so this also shows that the header was not sorted in.
    QCOMPARE(column(table, 1), QStringList{"Name"} + sorted);
}

void TestTableSort::tiesAreDecidedByTheColumnsToTheRightOnly()
{
    // Sorting by column 2: column 1 would order the rows the other way round,
    // column 3 decides between the equal texts of column 2, and where that is
    // equal too, column 4 decides.
    Table table;
    table.setColumnCount(5);
    table.setRowCount(5);
    const QStringList rows[] = {{"a", "same", "y", "2"},
                                {"b", "same", "x", "9"},
                                {"c", "other", "z", "0"},
                                {"d", "same", "y", "1"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            table.setCell(c + 1, r + 1, rows[r][c]);
    // The row with "other" comes first. Among the three with "same", x puts b ahead, and the two y
    // rows go by column 4, 1 before 2: c, b, d, a.
    SortRows(table, 2, SortOrder::Ascending);
    QCOMPARE(column(table, 1), (QStringList{"", "c", "b", "d", "a"}));
    // Descending turns round the tie columns as well, so the result is the exact reverse.
    SortRows(table, 2, SortOrder::Descending);
    QCOMPARE(column(table, 1), (QStringList{"", "a", "d", "b", "c"}));
}

void TestTableSort::wholeRowsMoveWithTheirHeightsAndAreRenumbered()
{
    Table table;
    table.setColumnCount(3);
    table.setRowCount(4);
    table.setCell(1, 0, QStringLiteral("Key"));
    table.setCell(2, 0, QStringLiteral("Long"));
    const char* keys[] = {"c", "a", "b"};
    for (int r = 1; r < 4; ++r) {
        table.setCell(1, r, QString::fromLatin1(keys[r - 1]));
        // Lengths 21, 22 and 23 and heights 31, 32 and 33 mark the rows. Key a stood in row 2, so
        // after sorting row 1 must show length 22 and height 32.
        table.setCell(2, r, QString(20 + r, QLatin1Char('x'))); // held on the heap
        table.setRowHeight(r, 30 + r);
    }
    table.setRowHeight(0, 25);
    table.renumber();

    SortRows(table, 1, SortOrder::Ascending);
    QCOMPARE(column(table, 0), numbers(3));
    QCOMPARE(column(table, 1), (QStringList{"Key", "a", "b", "c"}));
    QCOMPARE(column(table, 2),
             (QStringList{"Long", QString(22, QLatin1Char('x')), QString(23, QLatin1Char('x')),
                          QString(21, QLatin1Char('x'))}));
    QCOMPARE(table.rowHeight(0), 25);
    QCOMPARE(table.rowHeight(1), 32);
    QCOMPARE(table.rowHeight(2), 33);
    QCOMPARE(table.rowHeight(3), 31);
}

void TestTableSort::columnZeroSortsTheNumbersAsTexts()
{
    // Before any cell was selected the sort column is 0: the numbers sort as
    // texts, the rows move with them, and the table is numbered afresh.
    QStringList texts;
    for (int r = 1; r <= 12; ++r)
        texts << QStringLiteral("row %1").arg(r);
    Table table = singleColumn(texts);
    // Compared as texts, 10, 11 and 12 come before 2. The row texts show the old numbers, since
    // column 0 is overwritten with 1 to 12 afterwards.
    SortRows(table, 0, SortOrder::Ascending);
    QCOMPARE(column(table, 1),
             (QStringList{"Name", "row 1", "row 10", "row 11", "row 12", "row 2", "row 3", "row 4",
                          "row 5", "row 6", "row 7", "row 8", "row 9"}));
    QCOMPARE(column(table, 0), numbers(12));
}

void TestTableSort::sortColumnPastTheLastColumn()
{
    Table table = singleColumn({"b", "c", "a"});
    // The last column is 1; asking for 7 gives the order of column 1.
    SortRows(table, 7, SortOrder::Ascending);
    QCOMPARE(column(table, 1), (QStringList{"Name", "a", "b", "c"}));
}

void TestTableSort::agreesWithAPlainByteSort_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<SortOrder>("order");
    QTest::newRow("column 1 ascending") << 1 << SortOrder::Ascending;
    QTest::newRow("column 2 descending") << 2 << SortOrder::Descending;
    QTest::newRow("last column ascending") << 4 << SortOrder::Ascending;
}

void TestTableSort::agreesWithAPlainByteSort()
{
    // Short texts over a small alphabet give many equal texts, prefixes and
    // empty cells; long ones share their first eight bytes.
    QFETCH(int, sortColumn);
    QFETCH(SortOrder, order);
    QRandomGenerator random(7);
    // Two pieces make a cell, so "aaaaaaaa" + "B" and "aaaaaaaab" + "" differ only from the ninth
    // byte on. The bound 7 must match the number of pieces.
    const char* pieces[] = {"", "a", "B", "b", "é", "aaaaaaaa", "aaaaaaaab"};
    Table table;
    table.setColumnCount(5);
    table.setRowCount(500);
    for (int r = 1; r < 500; ++r)
        for (int c = 1; c < 5; ++c)
            table.setCell(c, r,
                          QString::fromUtf8(pieces[random.bounded(7)]) +
                              QString::fromUtf8(pieces[random.bounded(7)]));

    // The expected order of the compared columns: std::string compares its
    // bytes unsigned, that is UTF-8 in code point order.
    using Key = std::vector<std::string>;
    // Vectors compare element by element, so the first differing column decides, which is the tie
    // rule of SortRows. The keys must be taken before SortRows changes the table.
    std::vector<Key> expected;
    for (int r = 1; r < 500; ++r) {
        Key key;
        for (int c = sortColumn; c < 5; ++c)
            key.push_back(table.cell(c, r).toStdString());
        expected.push_back(key);
    }
    std::sort(expected.begin(), expected.end());
    if (order == SortOrder::Descending)
        std::reverse(expected.begin(), expected.end());

    SortRows(table, sortColumn, order);
    // Rows start at 1 and keys at 0, hence the shifts. Columns left of the sort column are not
    // compared: rows alike in the compared columns may stand in either order.
    for (int r = 1; r < 500; ++r)
        for (int c = sortColumn; c < 5; ++c)
            QCOMPARE(table.cell(c, r).toStdString(),
                     expected[std::size_t(r - 1)][std::size_t(c - sortColumn)]);
}

QTEST_APPLESS_MAIN(TestTableSort)
#include "tst_table_sort.moc"
