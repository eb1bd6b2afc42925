// How the table keeps its cells: one zeroed block that is only walked as
// far as it was written, and a pool for the long texts. Every operation
// that moves cells is checked against a plain grid of strings.
#include "common/process_memory.h"
#include "core/base/checked_build.h"
#include "core/document/table.h"

#include <QtTest>

#include <random>

namespace {

using Grid = std::vector<std::vector<QString>>; // [row][column]

bool sameCells(const Table& a, const Table& b)
{
    if (a.columnCount() != b.columnCount() || a.rowCount() != b.rowCount())
        return false;
    for (int r = 0; r < a.rowCount(); ++r)
        for (int c = 0; c < a.columnCount(); ++c)
            if (a.cellUtf8(c, r) != b.cellUtf8(c, r))
                return false;
    return true;
}

Grid gridOf(const Table& table)
{
    Grid grid(std::size_t(table.rowCount()),
              std::vector<QString>(std::size_t(table.columnCount())));
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            grid[std::size_t(r)][std::size_t(c)] = table.cell(c, r);
    return grid;
}

// Short texts live in the cell, long ones in the pool.
QString someText(std::mt19937& random)
{
    const int length = int(random() % 40);
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(u'a' + int(random() % 26));
    return random() % 5 == 0 ? QStringLiteral("Ünïcødé ") + text : text;
}

class Operations
{
public:
    Operations(Table& table, Grid& grid, std::mt19937& random)
        : m_table(table), m_grid(grid), m_random(random)
    {}

    void runOne()
    {
        switch (m_random() % 11) {
        case 0:
        case 1:
        case 2:
            return setSome();
        case 3:
            return insertRows();
        case 4:
            return removeRows();
        case 5:
            return moveRow();
        case 6:
            return changeColumns();
        case 7:
            return setRowCount();
        case 8:
            return takeAndPutRow();
        case 9:
            return permute();
        default:
            return takeRowsAndAppend();
        }
    }

private:
    int columns() const { return int(m_grid[0].size()); }
    int rows() const { return int(m_grid.size()); }
    int anyRow() { return int(m_random() % unsigned(rows())); }

    void setSome()
    {
        for (int i = 0; i < 5; ++i) {
            const int r = anyRow();
            const int c = int(m_random() % unsigned(columns()));
            const QString text = someText(m_random);
            m_table.setCell(c, r, text);
            m_grid[std::size_t(r)][std::size_t(c)] = text;
        }
    }
    void insertRows()
    {
        const int at = int(m_random() % unsigned(rows() + 1));
        const int count = 1 + int(m_random() % 4);
        m_table.insertRows(at, count);
        m_grid.insert(m_grid.begin() + at, std::size_t(count),
                      std::vector<QString>(std::size_t(columns())));
    }
    void removeRows()
    {
        if (rows() < 3)
            return;
        const int at = anyRow();
        const int count = std::min(1 + int(m_random() % 3), rows() - at);
        if (count >= rows())
            return;
        m_table.removeRows(at, count);
        m_grid.erase(m_grid.begin() + at, m_grid.begin() + at + count);
    }
    void moveRow()
    {
        const int from = anyRow();
        const int to = anyRow();
        m_table.moveRow(from, to);
        auto row = m_grid[std::size_t(from)];
        m_grid.erase(m_grid.begin() + from);
        m_grid.insert(m_grid.begin() + to, row);
    }
    void changeColumns()
    {
        const int at = int(m_random() % unsigned(columns()));
        if (m_random() % 2 && columns() > 2) {
            m_table.removeColumns(at, 1);
            for (auto& row : m_grid)
                row.erase(row.begin() + at);
        } else if (m_random() % 2) {
            m_table.insertColumns(at, 2);
            for (auto& row : m_grid)
                row.insert(row.begin() + at, 2, QString());
        } else {
            const int to = int(m_random() % unsigned(columns()));
            m_table.moveColumn(at, to);
            for (auto& row : m_grid) {
                const QString moved = row[std::size_t(at)];
                row.erase(row.begin() + at);
                row.insert(row.begin() + to, moved);
            }
        }
    }
    void setRowCount()
    {
        const int count = std::max(2, rows() + int(m_random() % 9) - 4);
        m_table.setRowCount(count);
        m_grid.resize(std::size_t(count), std::vector<QString>(std::size_t(columns())));
    }
    void takeAndPutRow()
    {
        const int from = anyRow();
        const int to = anyRow();
        std::vector<CellText> cells = m_table.takeRowCells(from);
        m_table.setCell(0, from, QStringLiteral("a text long enough for the pool"));
        m_table.putRowCells(to, std::move(cells));
        const auto row = m_grid[std::size_t(from)];
        m_grid[std::size_t(from)].assign(std::size_t(columns()), QString());
        m_grid[std::size_t(from)][0] = QStringLiteral("a text long enough for the pool");
        m_grid[std::size_t(to)] = row;
    }
    void permute()
    {
        auto sourceOf = std::vector<int>(std::size_t(rows()));
        std::iota(sourceOf.begin(), sourceOf.end(), 0);
        std::shuffle(sourceOf.begin(), sourceOf.end(), m_random);
        switch (m_random() % 3) {
        case 0:
            m_table.permuteRows(sourceOf);
            break;
        case 1: {
            ReorderedRows reordered = m_table.rowsInOrder(sourceOf);
            m_table.adoptReorderedRows(reordered);
            break;
        }
        default:
            // Built and dropped: the texts stay the table's.
            m_table.rowsInOrder(sourceOf);
            return;
        }
        Grid permuted;
        for (const int source : sourceOf)
            permuted.push_back(m_grid[std::size_t(source)]);
        m_grid = permuted;
    }
    void takeRowsAndAppend()
    {
        const int from = 1 + int(m_random() % unsigned(rows()));
        std::vector<CellText> cells = m_table.takeRowsFrom(from);
        m_table.appendRowCells(std::move(cells));
    }

    Table& m_table;
    Grid& m_grid;
    std::mt19937& m_random;
};

} // namespace

class TestCellStore : public QObject
{
    Q_OBJECT

private slots:
    void everyOperationKeepsTheTexts_data();
    void everyOperationKeepsTheTexts();
    void cellsTakenOutOutliveTheTable();
    void replacedTextsDoNotPileUp();
    void aCellSetFromItsOwnTextKeepsIt();
    void hugeEmptyTableIsFreedWithoutTouchingIt();
    void rowsReorderedOffTheTable_data();
    void rowsReorderedOffTheTable();
};

void TestCellStore::everyOperationKeepsTheTexts_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestCellStore::everyOperationKeepsTheTexts()
{
    QFETCH(unsigned, seed);
    std::mt19937 random(seed);
    Table table;
    table.setColumnCount(4);
    table.setRowCount(6);
    Grid grid = gridOf(table);
    Operations operations(table, grid, random);
    for (int step = 0; step < 400; ++step) {
        operations.runOne();
        QCOMPARE(table.rowCount(), int(grid.size()));
        QCOMPARE(table.columnCount(), int(grid[0].size()));
        if (gridOf(table) != grid)
            QFAIL(qPrintable(QStringLiteral("texts differ after step %1").arg(step)));
    }
    // A copy owns its texts: it reads the same once the original is gone.
    auto original = std::make_unique<Table>(table);
    std::swap(table, *original);
    original.reset();
    QVERIFY(gridOf(table) == grid);
}

void TestCellStore::cellsTakenOutOutliveTheTable()
{
    const QString longText = QStringLiteral("file:///media/DISK01/photos/2019/holiday_000001.jpg");
    std::vector<CellText> row;
    std::vector<CellText> column;
    std::vector<CellText> rest;
    {
        Table table;
        table.setColumnCount(3);
        table.setRowCount(5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                table.setCell(c, r, longText + QString::number(r * 3 + c));
        row = table.takeRowCells(1);
        column = table.takeColumnCells(2);
        rest = table.takeRowsFrom(3);
    }
    // Memory the table gave back is taken again and written over.
    Table other;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            other.setCell(c, r, QString(longText.size() + 2, QChar(u'x')));
    QCOMPARE(row[0].toString(), longText + "3");
    QCOMPARE(column[4].toString(), longText + "14");
    QCOMPARE(rest[3].toString(), longText + "12");
}

void TestCellStore::replacedTextsDoNotPileUp()
{
    Table table;
    table.setColumnCount(3);
    table.setRowCount(3);
    table.setCell(2, 2, QStringLiteral("a text that stays while others come and go"));
    const qint64 before = table.memoryBytes();
    // 200,000 texts of 40 bytes: 8 MB if nothing were given back.
    for (int i = 0; i < 200'000; ++i)
        table.setCell(1, 1, QStringLiteral("replaced again and again, number %1").arg(i));
    QCOMPARE(table.cell(1, 1), QStringLiteral("replaced again and again, number 199999"));
    QCOMPARE(table.cell(2, 2), QStringLiteral("a text that stays while others come and go"));
    QVERIFY2(table.memoryBytes() - before < 4 * 1024 * 1024,
             qPrintable(QString::number(table.memoryBytes() - before)));
}

void TestCellStore::aCellSetFromItsOwnTextKeepsIt()
{
    Table table;
    const QByteArray text = "a long text that lives in the pool of the table";
    table.setCellUtf8(1, 1, text);
    table.setCellUtf8(1, 1, table.cellUtf8(1, 1).sliced(2));
    QCOMPARE(table.cellUtf8(1, 1), text.sliced(2));
    table.setCellUtf8(1, 0, table.cellUtf8(1, 1));
    QCOMPARE(table.cellUtf8(1, 0), text.sliced(2));
}

// 50 million cells of which a few hold text, and each row its number. Were
// the empty cells walked or copied on the way, the block's 800 MB would be
// touched; were the numbers kept in their rows, each would cost a page (28 MB).
void TestCellStore::hugeEmptyTableIsFreedWithoutTouchingIt()
{
    [[maybe_unused]] const long long before = statusKilobytes("VmHWM");
    auto table = std::make_unique<Table>();
    table->setColumnCount(7071);
    table->setRowCount(7071);
    table->setCell(1, 1, QStringLiteral("first"));
    table->insertRows(2, 3);
    table->removeRows(5000, 10);
    table->setColumnCount(7000);
    QCOMPARE(table->cell(1, 1), QStringLiteral("first"));
    QCOMPARE(table->rowCount(), 7071 + 3 - 10);
    table->renumber();
    QCOMPARE(table->cell(0, 7063), QStringLiteral("7063"));
    QVERIFY(table->memoryBytes() >= qint64(7064) * 7000 * 16);
    table.reset();
    if (kCheckerTouchesBlocks)
        return; // the checker touched the whole block (100 MB) itself
    const long long grown = statusKilobytes("VmHWM") - before;
    QVERIFY2(grown < 16 * 1024, qPrintable(QStringLiteral("%1 kB").arg(grown)));
}

namespace {

// A table of `rows` rows of short and long texts, some rows empty, one
// with a height of its own.
Table filledTable(int rows, int columns)
{
    Table table;
    table.setColumnCount(columns);
    table.setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        if (r % 7 == 3)
            continue;
        for (int c = 0; c < columns; ++c)
            table.setCell(c, r,
                          c % 2 ? QStringLiteral("/media/disk/folder %1/file %2.txt").arg(r).arg(c)
                                : QString::number(r * columns + c));
    }
    table.setRowHeight(5, 33);
    return table;
}

std::vector<int> reversedRows(int rows)
{
    std::vector<int> sourceOf(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        sourceOf[std::size_t(r)] = rows - 1 - r;
    return sourceOf;
}

} // namespace

// Reordering in two steps ends as permuteRows does, in a table small enough
// for one block and in one big enough for large pages; the order built
// first never harms the table: dropped, stopped, or outdated by a change.
void TestCellStore::rowsReorderedOffTheTable_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("small") << 40 << 3;
    QTest::newRow("several large pages") << 60'000 << 13;
}

void TestCellStore::rowsReorderedOffTheTable()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    const std::vector<int> sourceOf = reversedRows(rows);
    Table expected = filledTable(rows, columns);
    expected.permuteRows(sourceOf);

    Table table = filledTable(rows, columns);
    const Table untouched = table;
    {
        ReorderedRows dropped = table.rowsInOrder(sourceOf);
    }
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.rowsInOrder(sourceOf, [](int done) {
        if (done > 0)
            throw std::runtime_error("stopped");
    }));
    QVERIFY(table.rowsInOrder({0, 0}).isEmpty());
    QVERIFY(sameCells(table, untouched));

    ReorderedRows reordered = table.rowsInOrder(sourceOf);
    QVERIFY(!reordered.isEmpty());
    QVERIFY(sameCells(table, untouched)); // building only reads
    table.adoptReorderedRows(reordered);
    QVERIFY(sameCells(table, expected));
    QCOMPARE(table.rowHeight(rows - 1 - 5), 33);
    reordered = ReorderedRows(); // the old block goes, not the texts
    QVERIFY(sameCells(table, expected));

    // An order built before the cells moved to a bigger block is carried
    // out afresh, on the table as it is now.
    Table changed = filledTable(rows, columns);
    ReorderedRows outdated = changed.rowsInOrder(sourceOf);
    changed.reserveRows(rows * 4);
    changed.adoptReorderedRows(outdated);
    QVERIFY(sameCells(changed, expected));

    // So is one built before a cell was written in place: its bytes would
    // show the text the cell held before (or one the pool no longer keeps).
    Table edited = filledTable(rows, columns);
    ReorderedRows beforeEdit = edited.rowsInOrder(sourceOf);
    const quint64 generation = edited.writeGeneration();
    edited.setCell(1, 2, QStringLiteral("a text far too long to live in its cell"));
    edited.setCell(2, 3, QStringLiteral("short"));
    QVERIFY(edited.writeGeneration() != generation);
    Table editedInOrder = edited;
    editedInOrder.permuteRows(sourceOf);
    edited.adoptReorderedRows(beforeEdit);
    QVERIFY(sameCells(edited, editedInOrder));
    QCOMPARE(edited.cell(1, rows - 1 - 2),
             QStringLiteral("a text far too long to live in its cell"));
}

QTEST_APPLESS_MAIN(TestCellStore)
#include "tst_cell_store.moc"
