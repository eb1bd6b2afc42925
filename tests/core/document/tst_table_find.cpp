/*
 * Checks the search through a table's data cells. CellMatcher decides on one text; FindFirst
 * starts a search at the first data cell and leaves text, options and position in a FindState;
 * FindNext reads that state and goes on from there. Hits come down one column after another, and
 * row 0 and column 0 are left out. A FindNext that finds nothing makes the following call start
 * over, so the tests call it in chains, where each step depends on the state left by the one
 * before.
 */
#include "core/document/table_find.h"

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

Q_DECLARE_METATYPE(CellPosition)

class TestTableFind : public QObject
{
    Q_OBJECT
private slots:
    void matching_data();
    void matching();
    void columnsBeforeRows();
    void findNextWalksEveryHitThenStartsOver();
    void findNextBeforeAnySearchFindsNothing();
    void namesAndNumbersAreNeverFound();
    void findFirstMissKeepsTheFirstDataCell();
    void findNextKeepsTheOptionsOfFindFirst();
    void lastPositionBeyondAShrunkTable();
    void agreesWithAColumnByColumnWalk();
};

namespace {

// `columns` x `rows` data cells, all "-", with `hits` holding "ab".
Table tableWithHits(int columns, int rows, const std::vector<CellPosition>& hits)
{
    Table table;
    // One more than asked for, since row 0 and column 0 hold names and numbers. Hits are therefore
    // given in table coordinates, with {1, 1} the first data cell.
    table.setColumnCount(columns + 1);
    table.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            table.setCell(c, r, QStringLiteral("-"));
    for (const CellPosition& hit : hits)
        table.setCell(hit.column, hit.row, QStringLiteral("ab"));
    return table;
}

} // namespace

void TestTableFind::matching_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeCell");
    QTest::addColumn<bool>("matches");

    QTest::newRow("any case, inside") << "xABy"
                                      << "ab" << false << false << true;
    QTest::newRow("match case, inside") << "xABy"
                                        << "ab" << true << false << false;
    QTest::newRow("match case, same case") << "xaby"
                                           << "ab" << true << false << true;
    QTest::newRow("whole cell, other case") << "AB"
                                            << "ab" << false << true << true;
    QTest::newRow("whole cell, a word among others") << "ab cd"
                                                     << "ab" << false << true << false;
    QTest::newRow("both options, exact") << "ab"
                                         << "ab" << true << true << true;
    QTest::newRow("both options, other case") << "AB"
                                              << "ab" << true << true << false;
    // Empty text never matches; by plain comparison it would sit inside any cell and equal an
    // empty one, which the next row rules out too.
    QTest::newRow("empty text matches nothing") << "ab"
                                                << "" << false << false << false;
    QTest::newRow("empty text, empty cell") << ""
                                            << "" << false << true << false;
    QTest::newRow("text longer than the cell") << "ab"
                                               << "abc" << false << false << false;
    QTest::newRow("accented letters do not fold") << "CAFÉ"
                                                  << "café" << false << false << false;
    QTest::newRow("accented letters as typed") << "Café au lait"
                                               << "CAFé" << false << false << true;
    QTest::newRow("only a to z fold") << "[\\]"
                                      << "{|}" << false << false << false;
    QTest::newRow("non-ASCII, whole cell") << "日本"
                                           << "日本" << false << true << true;
    QTest::newRow("at the very end") << "xxxxxxxxxxxxxxxxxxxxAb"
                                     << "aB" << false << false << true;
    // Cells are searched eight bytes at a time.
    QTest::newRow("across eight bytes") << "0123456789abc"
                                        << "9AB" << false << false << true;
    QTest::newRow("from the eighth byte") << "0123456ab"
                                          << "AB" << false << false << true;
    QTest::newRow("one byte, the eleventh") << "0123456789x"
                                            << "X" << false << false << true;
    QTest::newRow("from the ninth byte") << "01234567abc"
                                         << "ABC" << false << false << true;
    QTest::newRow("last two bytes of ten") << "0123456789"
                                           << "89" << true << false << true;
    // The first byte of the text turns up as the last byte of the cell; the search must stop there
    // and not read beyond the end.
    QTest::newRow("first byte again too late") << "abcdefghijklmnopq"
                                               << "qr" << false << false << false;
    QTest::newRow("many starts, one match") << "aaaaaaaaaaaaaaaaaaab"
                                            << "AAB" << false << false << true;
    // Lead bytes such as E6 of 日 look like f to a careless folding.
    QTest::newRow("non-ASCII inside, any case") << "Tokyo 日本 station"
                                                << "日本" << false << false << true;
    // In UTF-8 Æ is C3 86 and æ is C3 A6, 32 apart like a capital and its small letter. Only bytes
    // of ASCII letters may fold, so the second Æ does not match the æ.
    QTest::newRow("non-ASCII is not folded") << "x\u00c6\u00e6\u65e5"
                                             << "\u00c6\u00c6" << false << false << false;
}

void TestTableFind::matching()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeCell);
    QTEST(CellMatcher(text, {matchCase, wholeCell}).matches(cell.toUtf8()), "matches");

    // The same through the table, where the texts are searched as UTF-8.
    Table table;
    // A new table has the single data cell (1, 1), so a hit here means that this cell matched.
    table.setCell(1, 1, cell);
    FindState state;
    const CellPosition hit = FindFirst(table, state, text, {matchCase, wholeCell});
    QTEST(hit.isFound(), "matches");
}

void TestTableFind::columnsBeforeRows()
{
    // Found in (2, 1) and (1, 5): column 1 is searched to its end first.
    Table table = tableWithHits(3, 6, {{2, 1}, {1, 5}});
    FindState state;
    QCOMPARE(FindFirst(table, state, QStringLiteral("AB"), {}), (CellPosition{1, 5}));
    QCOMPARE(state.last, (CellPosition{1, 5}));
    // The state keeps the text as typed. The default options ignore case, so "AB" finds "ab".
    QCOMPARE(state.text, QStringLiteral("AB"));
    QCOMPARE(FindNext(table, state), (CellPosition{2, 1}));
}

void TestTableFind::findNextWalksEveryHitThenStartsOver()
{
    // Hits above and below the last one in the following columns.
    Table table = tableWithHits(3, 5, {{1, 3}, {2, 1}, {2, 4}, {3, 2}, {3, 5}});
    FindState state;
    QCOMPARE(FindFirst(table, state, QStringLiteral("ab"), {}), (CellPosition{1, 3}));
    const std::vector<CellPosition> rest{{2, 1}, {2, 4}, {3, 2}, {3, 5}};
    for (const CellPosition& expected : rest)
        QCOMPARE(FindNext(table, state), expected);
    // After the last hit: not found, and the walk starts over.
    QCOMPARE(FindNext(table, state), CellPosition{});
    // After a miss the state holds {-1, -1}, and the next call begins again at the first data cell
    // instead of staying at the end.
    QCOMPARE(state.last, (CellPosition{-1, -1}));
    QCOMPARE(FindNext(table, state), (CellPosition{1, 3}));
    QCOMPARE(FindNext(table, state), (CellPosition{2, 1}));
}

void TestTableFind::findNextBeforeAnySearchFindsNothing()
{
    Table table = tableWithHits(2, 2, {{1, 1}});
    FindState state;
    QCOMPARE(state.last, (CellPosition{0, 0}));
    // No text has been searched for yet, so there is nothing to find. The second call shows that
    // starting over changes nothing, even though (1, 1) holds "ab".
    QCOMPARE(FindNext(table, state), CellPosition{});
    QCOMPARE(FindNext(table, state), CellPosition{});
}

void TestTableFind::namesAndNumbersAreNeverFound()
{
    // "1" stands in the column names and the numbers only; neither
    // find-first nor find-next, also after starting over, finds them.
    Table table = tableWithHits(2, 12, {});
    table.setCell(1, 0, QStringLiteral("Col 1"));
    table.renumber();
    table.setCell(2, 12, QStringLiteral("x"));
    FindState state;
    QCOMPARE(FindFirst(table, state, QStringLiteral("1"), {}), CellPosition{});
    QCOMPARE(FindFirst(table, state, QStringLiteral("col"), {}), CellPosition{});
    for (int i = 0; i < 3; ++i)
        QCOMPARE(FindNext(table, state), CellPosition{});
    QCOMPARE(FindFirst(table, state, QStringLiteral("x"), {}), (CellPosition{2, 12}));
    QCOMPARE(FindNext(table, state), CellPosition{});
    QCOMPARE(FindNext(table, state), (CellPosition{2, 12}));
}

void TestTableFind::findFirstMissKeepsTheFirstDataCell()
{
    Table table = tableWithHits(2, 3, {{2, 2}});
    FindState state;
    FindFirst(table, state, QStringLiteral("ab"), {});
    QCOMPARE(FindFirst(table, state, QStringLiteral("zz"), {true, true}), CellPosition{});
    // A first search that misses sets the position to {1, 1}, unlike a FindNext miss with its {-1,
    // -1}, and forgets the earlier hit at {2, 2}. Text and options are those of the failed search.
    QCOMPARE(state.last, (CellPosition{1, 1}));
    QCOMPARE(state.text, QStringLiteral("zz"));
    QCOMPARE(state.options, (FindOptions{true, true}));
}

void TestTableFind::findNextKeepsTheOptionsOfFindFirst()
{
    Table table = tableWithHits(1, 4, {});
    table.setCell(1, 1, QStringLiteral("AB"));
    table.setCell(1, 2, QStringLiteral("xab"));
    table.setCell(1, 3, QStringLiteral("ab"));
    FindState state;
    // Matching case inside the cell passes over "AB" and takes rows 2 and 3; the whole-cell search
    // in any case takes rows 1 and 3 and passes over "xab". FindNext is given no options, so they
    // must come from the state.
    QCOMPARE(FindFirst(table, state, QStringLiteral("ab"), {true, false}), (CellPosition{1, 2}));
    QCOMPARE(FindNext(table, state), (CellPosition{1, 3}));
    QCOMPARE(FindFirst(table, state, QStringLiteral("ab"), {false, true}), (CellPosition{1, 1}));
    QCOMPARE(FindNext(table, state), (CellPosition{1, 3}));
}

void TestTableFind::lastPositionBeyondAShrunkTable()
{
    Table table = tableWithHits(4, 9, {{1, 2}, {4, 9}});
    FindState state;
    FindFirst(table, state, QStringLiteral("ab"), {});
    FindNext(table, state);
    // The last hit was (4, 9), which these counts cut off. The next call must cope with a position
    // outside the table: it reports a miss, and the one after finds (1, 2) again.
    table.setColumnCount(3);
    table.setRowCount(5);
    QCOMPARE(FindNext(table, state), CellPosition{});
    QCOMPARE(FindNext(table, state), (CellPosition{1, 2}));
}

void TestTableFind::agreesWithAColumnByColumnWalk()
{
    // The search reads the table row by row; its hits must come in the order
    // of a plain walk down each column in turn.
    QRandomGenerator random(11);
    Table table;
    table.setColumnCount(7);
    table.setRowCount(60);
    std::vector<CellPosition> expected;
    // Column outside, row inside: expected fills up in the order the search has to report.
    for (int c = 1; c < 7; ++c)
        for (int r = 1; r < 60; ++r)
            if (random.bounded(9) == 0) {
                table.setCell(c, r, QStringLiteral("xaB"));
                expected.push_back({c, r});
            } else {
                table.setCell(c, r, QStringLiteral("xa b"));
            }
    FindState state;
    std::vector<CellPosition> found{FindFirst(table, state, QStringLiteral("Ab"), {})};
    // The first result is already in the list, so back() is valid even when nothing is found. The
    // loop ends on the first miss, which is then dropped as it is no hit.
    while (found.back().isFound())
        found.push_back(FindNext(table, state));
    found.pop_back();
    QCOMPARE(found, expected);
}

QTEST_APPLESS_MAIN(TestTableFind)
#include "tst_table_find.moc"
