/*
 * Holds the table of edit command effects against expected values and against the real table
 * operations. The key is the pair of command and entry point, because one command can have
 * different effects from the menu, the toolbar and the context menu. One test looks up each
 * expected row, another makes sure that no pair occurs twice, and the last runs the operation
 * behind each row to see whether the row numbers really come out renewed when the table says so.
 */
#include "core/document/copy_text.h"
#include "core/document/edit_command_effects.h"
#include "core/document/paste_text.h"
#include "core/document/row_column_edits.h"
#include "core/document/table_sort.h"

#include <QtTest>

#include <functional>
#include <map>
#include <set>

Q_DECLARE_METATYPE(EditCommand)
Q_DECLARE_METATYPE(EntryPoint)
Q_DECLARE_METATYPE(EditCondition)
Q_DECLARE_METATYPE(ModifiedEffect)

class TestEditCommandEffects : public QObject
{
    Q_OBJECT
private slots:
    void effects_data();
    void effects();
    void everyEntryPointIsListedOnce();
    void renumberingMatchesTheOperations();
};

namespace {

using C = EditCommand;
using enum EntryPoint;
using enum EditCondition;
using enum ModifiedEffect;

// Column 0 spoilt on purpose, so that a renumbering shows.
Table tableWithOddNumbers()
{
    // Column 2 gets 4, 1, 3, 0 in rows 1 to 4, for example (1 * 7 + 2) % 5 = 4. That is neither
    // ascending nor descending, so both sorts have rows to move.
    Table table;
    table.setColumnCount(4);
    table.setRowCount(5);
    for (int r = 1; r < 5; ++r) {
        table.setCell(0, r, QStringLiteral("n%1").arg(r));
        for (int c = 1; c < 4; ++c)
            table.setCell(c, r, QStringLiteral("%1").arg((r * 7 + c) % 5));
    }
    // Insert, delete and rename take no position of their own and work at the current cell. With
    // four data rows and three data columns, neither delete is refused.
    table.setCurrentCell(2, 2);
    return table;
}

// The table work of each command that changes the table.
const std::map<C, std::function<void(Table&)>>& operations()
{
    // Built once, on the first call. The key is the command alone, so all entry points of a
    // command share one operation, and their rows have to agree on renumbering.
    static const std::map<C, std::function<void(Table&)>> kOperations{
        {C::Cut,
         [](Table& t) {
             CutText(t, {1, 1, 2, 2});
         }},
        {C::Paste, [](Table& t) { PasteText(t, 1, 4, u"a\r\nb"); }},
        {C::InsertRow, [](Table& t) { InsertRow(t); }},
        {C::InsertColumn, [](Table& t) { InsertColumn(t, QStringLiteral("New Column")); }},
        {C::DeleteRow, [](Table& t) { DeleteRow(t); }},
        {C::DeleteColumn, [](Table& t) { DeleteColumn(t); }},
        {C::RenameColumn, [](Table& t) { RenameColumn(t, QStringLiteral("Name")); }},
        {C::SortAscending, [](Table& t) { SortRows(t, 2, SortOrder::Ascending); }},
        {C::SortDescending, [](Table& t) { SortRows(t, 2, SortOrder::Descending); }},
    };
    return kOperations;
}

} // namespace

void TestEditCommandEffects::effects_data()
{
    // The values streamed into each row below have to follow the order and the types of these
    // columns.
    QTest::addColumn<EditCommand>("command");
    QTest::addColumn<EntryPoint>("entry");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<EditCondition>("condition");
    QTest::addColumn<ModifiedEffect>("modified");
    QTest::addColumn<bool>("emptiesStatus");
    QTest::addColumn<bool>("renumbers");

    // clang-format off
    QTest::newRow("Edit > Cut")                   << C::Cut << Menu << "Cut1" << Always << SetFirst << false << false;
    QTest::newRow("toolbar Cut")                  << C::Cut << Toolbar << "SpeedItem7" << Always << SetFirst << false << false;
    QTest::newRow("Edit > Copy")                  << C::Copy << Menu << "Copy1" << Always << Unchanged << false << false;
    QTest::newRow("toolbar Copy")                 << C::Copy << Toolbar << "SpeedItem8" << Always << Unchanged << false << false;
    QTest::newRow("Edit > Paste")                 << C::Paste << Menu << "Paste1" << ClipboardHoldsText << SetFirst << true << false;
    QTest::newRow("toolbar Paste")                << C::Paste << Toolbar << "SpeedItem9" << ClipboardHoldsText << SetFirst << true << false;
    QTest::newRow("Insert > Insert Row")          << C::InsertRow << Menu << "InsertRow1" << Always << SetAfter << true << true;
    // Unlike the menu entry, this one leaves the modified state unchanged and keeps the status
    // text. The renumbering is the same, since it belongs to the operation and not to the entry
    // point.
    QTest::newRow("context Insert Row")           << C::InsertRow << ContextMenu << "InsertRow2" << Always << Unchanged << false << true;
    QTest::newRow("Insert > Insert Column")       << C::InsertColumn << Menu << "InsertColumn1" << Always << SetAfter << true << false;
    QTest::newRow("context Insert Column")        << C::InsertColumn << ContextMenu << "InsertColumn2" << Always << SetAfter << true << false;
    QTest::newRow("Insert > Delete Row")          << C::DeleteRow << Menu << "DeleteRow1" << TwoDataRows << SetAfter << true << true;
    QTest::newRow("context Delete Row")           << C::DeleteRow << ContextMenu << "DeleteRow2" << TwoDataRows << Unchanged << false << true;
    QTest::newRow("Insert > Delete Column")       << C::DeleteColumn << Menu << "DeleteLastColumn1" << TwoDataColumns << SetAfter << true << false;
    QTest::newRow("context Delete Column")        << C::DeleteColumn << ContextMenu << "DeleteColumn1" << TwoDataColumns << Unchanged << false << false;
    QTest::newRow("Edit > Rename Column")         << C::RenameColumn << Menu << "RenameColumn1" << Always << Unchanged << false << false;
    // The menu entry above expects the same object name, so an object name does not identify a
    // row; only command and entry point together do.
    QTest::newRow("context Rename Column")        << C::RenameColumn << ContextMenu << "RenameColumn1" << Always << Unchanged << false << false;
    QTest::newRow("Edit > Select Multiple Cells") << C::SelectMultipleCells << Menu << "SelectMultipleCells1" << Always << Unchanged << false << false;
    QTest::newRow("Edit > Sort Ascending")        << C::SortAscending << Menu << "SortAscending1" << Always << SetAfter << true << true;
    // Of the four sort entries, this is the one expected not to empty the status text.
    QTest::newRow("toolbar Sort Ascending")       << C::SortAscending << Toolbar << "SpeedItem12" << Always << SetAfter << false << true;
    QTest::newRow("Edit > Sort Descending")       << C::SortDescending << Menu << "SortDescending1" << Always << SetAfter << true << true;
    QTest::newRow("toolbar Sort Descending")      << C::SortDescending << Toolbar << "SpeedItem13" << Always << SetAfter << true << true;
    // clang-format on
}

void TestEditCommandEffects::effects()
{
    QFETCH(EditCommand, command);
    QFETCH(EntryPoint, entry);
    // A pair that is not listed gives a null pointer. QVERIFY leaves the function in that case, so
    // the lines below can dereference the row.
    const EditCommandEffects* row = FindEditCommandEffects(command, entry);
    QVERIFY(row);
    QFETCH(QString, objectName);
    QCOMPARE(QString::fromLatin1(row->objectName), objectName);
    // QTEST fetches the named column of the current data row and compares it with the value, which
    // saves a separate QFETCH.
    QTEST(row->condition, "condition");
    QTEST(row->modified, "modified");
    QTEST(row->emptiesStatusText, "emptiesStatus");
    QTEST(row->renumbers, "renumbers");
}

void TestEditCommandEffects::everyEntryPointIsListedOnce()
{
    // 21 entry points in all; the commands have no others (Copy from the
    // context menu, say).
    std::set<std::pair<EditCommand, EntryPoint>> seen;
    // insert() returns false in second when the pair is already in the set, so the first duplicate
    // ends the test.
    for (const EditCommandEffects& row : EditCommandEffectsTable())
        QVERIFY(seen.insert({row.command, row.entry}).second);
    // The count catches an entry added to the table without a row in effects_data(), which would
    // otherwise go untested. A new entry point needs both a data row there and a new number here.
    QCOMPARE(seen.size(), std::size_t(21));
    QCOMPARE(FindEditCommandEffects(C::Copy, ContextMenu), nullptr);
    QCOMPARE(FindEditCommandEffects(C::SelectMultipleCells, Toolbar), nullptr);
}

void TestEditCommandEffects::renumberingMatchesTheOperations()
{
    for (const EditCommandEffects& row : EditCommandEffectsTable()) {
        const auto operation = operations().find(row.command);
        if (operation == operations().end())
            continue; // Copy and Select Multiple Cells leave the table alone
        // A fresh table for every entry, so that numbers renewed by one operation cannot make the
        // next one look as if it renumbers.
        Table table = tableWithOddNumbers();
        operation->second(table);
        // Stays true only if every row below the names holds its own number. The table starts with
        // "n1" to "n4", so an operation that does not renumber leaves at least one wrong text and
        // gives false.
        bool numbered = true;
        for (int r = 1; r < table.rowCount(); ++r)
            numbered = numbered && table.cell(0, r) == QString::number(r);
        // The test is for equality, so it fails both when a promised renumbering is missing and
        // when an unannounced one happens. The object name in the message tells which entry
        // failed.
        QVERIFY2(numbered == row.renumbers, row.objectName);
    }
}

QTEST_APPLESS_MAIN(TestEditCommandEffects)
#include "tst_edit_command_effects.moc"
