/*
 * Checks how window placement, recent files and bound properties travel between memory and the
 * settings store. A typical test puts raw text into the store, lets a WindowStore restore or save,
 * and then compares the variables in memory or the raw text read back. The store is cleared before
 * each test, so no test relies on what another one left. Within a test the order matters: a
 * WindowStore has to restore before it agrees to save.
 */
#include "common/temporary_settings.h"
#include "core/app/user_error.h"
#include "core/settings/document_settings.h"
#include "core/settings/recent_files.h"
#include "core/settings/settings_store.h"
#include "core/settings/window_store.h"

#include <QtTest>

namespace {

// The marker text as the default keeps a missing entry apart from one that is stored but empty.
QString read(const QString& section, const QString& name)
{
    return SettingsStore().ReadValue(section, name, QStringLiteral("<missing>"));
}

// Writes past WindowStore, so a test can plant text that a save would not produce, such as "abc"
// for a show state.
void store(const QString& section, const QString& name, const QString& text)
{
    SettingsStore().WriteValue(section, name, text);
}

// The numbers of the maximized corner and the normal rectangle all differ, so a swapped pair would
// show in the saved text. The screen size matters too: it becomes part of two entry names, as in
// "NormPos(1024x768)".
WindowPlacement somePlacement()
{
    WindowPlacement p;
    p.flags = 2;
    p.showCmd = 3;
    p.pixelsPerInch = 96;
    p.screenWidth = 1024;
    p.screenHeight = 768;
    p.minimizedX = -1;
    p.minimizedY = -1;
    p.maximizedX = -4;
    p.maximizedY = -30;
    p.normalRect = {132, 150, 889, 618};
    return p;
}

} // namespace

class TestWindowStore : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each data row, so a value stored for
    // one row cannot reach the next.
    void init() { TemporarySettings::clear(); }

    void showState_data();
    void showState();
    void recentFilesAddToTop();
    void recentFilesIgnoringCase();
    void recentFilesRestoreKeepsNamesThatDifferInCase();
    void onlyFourItemsReadAndSaveWritesTheList();
    void placementRecord();
    void unrestoredStoreDoesNotSave();
    void firstStartKeepsTheDefaults();
    void truthValues_data();
    void truthValues();
    void documentSettingsRoundTrip();
    void dialogStores();
    void failedSaveIsReported();

private:
    // Lives as long as the test object: set up before the first test and destroyed after the last.
    TemporarySettings m_settings;
};

// 3 means maximized, 2, 6 and 7 mean minimized, and other numbers, unreadable text or no entry
// fall back to normal. "0x3" shows that a hexadecimal prefix is understood.
void TestWindowStore::showState_data()
{
    QTest::addColumn<QString>("stored"); // null: missing
    QTest::addColumn<ShowState>("expected");
    QTest::newRow("3 maximized") << "3" << ShowState::Maximized;
    QTest::newRow("2 minimized") << "2" << ShowState::Minimized;
    QTest::newRow("6 minimized") << "6" << ShowState::Minimized;
    QTest::newRow("7 minimized") << "7" << ShowState::Minimized;
    QTest::newRow("4 normal") << "4" << ShowState::Normal;
    QTest::newRow("9 normal") << "9" << ShowState::Normal;
    QTest::newRow("missing normal") << QString() << ShowState::Normal;
    QTest::newRow("0x3 maximized") << "0x3" << ShowState::Maximized;
    QTest::newRow("abc normal") << "abc" << ShowState::Normal;
}

void TestWindowStore::showState()
{
    QFETCH(QString, stored);
    QFETCH(ShowState, expected);
    // A null string writes nothing, which leaves the entry missing; an empty string would have
    // created one.
    if (!stored.isNull())
        store(kFormStateSection, "ShowCmd", stored);
    QCOMPARE(WindowStore(kFormStateSection, true).restore(), expected);
    // A store without the show-state option never changes the state.
    QCOMPARE(WindowStore(kFormStateSection, false).restore(), ShowState::Normal);
}

// The list holds four names, newest first, so the fifth add pushes "/a.qlx" out.
void TestWindowStore::recentFilesAddToTop()
{
    RecentFiles list(FileNameCase::Sensitive);
    int changes = 0;
    list.setChangedHandler([&] { ++changes; });
    for (const char* name : {"/a.qlx", "/b.qlx", "/c.qlx", "/d.qlx", "/e.qlx"})
        list.addToTop(name);
    QCOMPARE(list.items(), QStringList({"/e.qlx", "/d.qlx", "/c.qlx", "/b.qlx"}));
    list.addToTop("/c.qlx"); // listed: moves up, no copy
    QCOMPARE(list.items(), QStringList({"/c.qlx", "/e.qlx", "/d.qlx", "/b.qlx"}));
    list.addToTop("/C.QLX"); // another file where names keep their case
    QCOMPARE(list.items(), QStringList({"/C.QLX", "/c.qlx", "/e.qlx", "/d.qlx"}));
    // An empty name is ignored: the count stays at 4 and the handler is not called.
    list.addToTop(QString());
    QCOMPARE(list.count(), 4);
    // Five first adds, one move to the top and one add of "/C.QLX" make 7; the ignored empty name
    // adds nothing.
    QCOMPARE(changes, 7);
}

void TestWindowStore::recentFilesIgnoringCase()
{
    RecentFiles list(FileNameCase::Insensitive);
    for (const char* name : {"C:\\X.QLX", "C:\\a.qlx", "C:\\b.qlx"})
        list.addToTop(name);
    list.addToTop("c:\\x.qlx"); // the listed entry moves up as it was listed
    QCOMPARE(list.items(), QStringList({"C:\\X.QLX", "C:\\b.qlx", "C:\\a.qlx"}));

    store(kRecentFilesSection, "Item_0", "/data/Tapes.qlx");
    store(kRecentFilesSection, "Item_1", "/data/tapes.qlx");
    // Loading replaces the names listed before. Of two entries that differ only in case, the one
    // read later stays, here Item_1, whereas addToTop keeps the spelling already listed.
    list.load(SettingsStore(), kRecentFilesSection);
    QCOMPARE(list.items(), QStringList({"/data/tapes.qlx"}));
}

void TestWindowStore::recentFilesRestoreKeepsNamesThatDifferInCase()
{
#ifndef Q_OS_LINUX
    // QSKIP leaves the function, so the checks below run only on Linux.
    QSKIP("file names keep their letter case on Linux");
#endif
    store(kRecentFilesSection, "Item_0", "/data/Tapes.qlx");
    store(kRecentFilesSection, "Item_1", "/data/tapes.qlx");
    RecentFiles list; // this platform's rule, as the main window has it
    WindowStore formState(kFormStateSection, true);
    // Attach the list before restoring, because restore is what fills it. The list is declared
    // first and so outlives the store that was given its address.
    formState.attachRecentFiles(&list, kRecentFilesSection);
    formState.restore();
    QCOMPARE(list.items(), QStringList({"/data/Tapes.qlx", "/data/tapes.qlx"}));
    // Only the exact spelling counts as listed: the second entry moves up and the first stays as a
    // separate file.
    list.addToTop("/data/tapes.qlx");
    QCOMPARE(list.items(), QStringList({"/data/tapes.qlx", "/data/Tapes.qlx"}));
}

// Six entries are stored but only Item_0 to Item_3 are read. With Item_2 empty, three names
// remain; Item_4 is not fetched to fill the gap.
void TestWindowStore::onlyFourItemsReadAndSaveWritesTheList()
{
    for (int i = 0; i < 6; ++i)
        store(kRecentFilesSection, QStringLiteral("Item_%1").arg(i),
              QStringLiteral("/f%1.qlx").arg(i));
    store(kRecentFilesSection, "Item_2", ""); // an empty entry is skipped

    RecentFiles list;
    // Restoring must drop this name, since the stored list replaces the one in memory.
    list.addToTop("/stale.qlx");
    WindowStore formState(kFormStateSection, true);
    formState.attachRecentFiles(&list, kRecentFilesSection);
    formState.restore();
    QCOMPARE(list.items(), QStringList({"/f0.qlx", "/f1.qlx", "/f3.qlx"}));

    list.addToTop("/new.qlx");
    QVERIFY(formState.save(somePlacement()));
    // The list now has four names: new, f0, f1 and f3. They are numbered afresh without the gap,
    // and the old Item_4 and Item_5 must be gone from the section.
    QCOMPARE(TemporarySettings::namesInSection("FormState").filter("TForm1.Recent"),
             QStringList({"TForm1.Recent\\Item_0", "TForm1.Recent\\Item_1", "TForm1.Recent\\Item_2",
                          "TForm1.Recent\\Item_3"}));
    QCOMPARE(read(kRecentFilesSection, "Item_0"), QStringLiteral("/new.qlx"));
    QCOMPARE(read(kRecentFilesSection, "Item_3"), QStringLiteral("/f3.qlx"));
}

void TestWindowStore::placementRecord()
{
    WindowStore formState(kFormStateSection, true);
    formState.restore();
    QVERIFY(formState.save(somePlacement()));
    // Positions are written twice, once under a name with the screen size and once under the plain
    // name. "Visible" is "0" because save stands for a closed window.
    const QList<QPair<QString, QString>> expected = {
        {"Flags", "2"},
        {"ShowCmd", "3"},
        {"PixelsPerInch", "96"},
        {"MinMaxPos(1024x768)", "-1,-1,-4,-30"},
        {"MinMaxPos", "-1,-1,-4,-30"},
        {"NormPos(1024x768)", "132,150,889,618"},
        {"NormPos", "132,150,889,618"},
        {"Visible", "0"},
    };
    for (const auto& [name, text] : expected)
        QCOMPARE(read(kFormStateSection, name), text);
    // Equal counts prove that nothing beyond the listed entries was written.
    QCOMPARE(TemporarySettings::namesInSection("FormState").size(), expected.size());

    // Saved since the restore: nothing more at program end.
    store(kFormStateSection, "Visible", "untouched");
    QVERIFY(!formState.saveOnDestroy(somePlacement()));
    QCOMPARE(read(kFormStateSection, "Visible"), QStringLiteral("untouched"));
    // Shown again and not closed: the end of the program saves, visible.
    formState.restore();
    // Restoring again makes the store ready for another save. This one writes "Visible" as "1",
    // where an ordinary save writes "0".
    QVERIFY(formState.saveOnDestroy(somePlacement()));
    QCOMPARE(read(kFormStateSection, "Visible"), QStringLiteral("1"));
}

// Without a restore first, both ways of saving return false and write nothing. Otherwise a dialog
// that was not opened in this run could replace stored values with its initial ones.
void TestWindowStore::unrestoredStoreDoesNotSave()
{
    store(kPropertiesSection, "Edit1_Text", "Earlier");
    QString userName = "Changed";
    WindowStore readMusicCd(kPropertiesSection, false, ReadMusicCdProperties(userName));
    QVERIFY(!readMusicCd.save(somePlacement()));
    QVERIFY(!readMusicCd.saveOnDestroy(somePlacement()));
    QCOMPARE(read(kPropertiesSection, "Edit1_Text"), QStringLiteral("Earlier"));
    // The placement is held back as well, not just the bound property.
    QCOMPARE(read(kPropertiesSection, "ShowCmd"), QStringLiteral("<missing>"));
}

void TestWindowStore::firstStartKeepsTheDefaults()
{
    DocumentSettings settings;
    // The store is bound to settings, so values would arrive there even though the store itself is
    // gone after this statement. With an empty section, restore must leave each default alone.
    WindowStore(kPropertiesSection, false, DocumentSettingsProperties(settings)).restore();
    QCOMPARE(settings, DocumentSettings());
    QCOMPARE(settings.font.name, QStringLiteral("Arial"));
    QCOMPARE(settings.font.height, -11);
    // Height -11 goes with 8 points and height -16, used in the round trip, with 12. That fits 72
    // points to 96 pixels: 11 * 72 / 96 = 8.25 and 16 * 72 / 96 = 12.
    QCOMPARE(settings.font.sizeInPoints(), 8);
    QVERIFY(!settings.sizeWhileTypingHeight && settings.sizeWhileTypingWidth);
}

// Only the words true and false are understood, whatever their case; other text keeps the value
// held before. "yes" is tried from both sides, because a single row could not tell an ignored text
// from one read as that value.
void TestWindowStore::truthValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("true in lower case") << "true" << false << true;
    QTest::newRow("FALSE") << "FALSE" << true << false;
    QTest::newRow("yes leaves it off") << "yes" << false << false;
    QTest::newRow("yes leaves it on") << "yes" << true << true;
    QTest::newRow("1 leaves it") << "1" << false << false;
}

void TestWindowStore::truthValues()
{
    QFETCH(QString, stored);
    QFETCH(bool, before);
    QFETCH(bool, after);
    store(kPropertiesSection, "CheckBox2_Checked", stored);
    DocumentSettings settings;
    settings.showTipAtStartup = before;
    WindowStore(kPropertiesSection, false, DocumentSettingsProperties(settings)).restore();
    QCOMPARE(settings.showTipAtStartup, after);
}

// Saves changed settings, checks the raw text of several entries, then restores into a fresh
// object and compares the whole.
void TestWindowStore::documentSettingsRoundTrip()
{
    DocumentSettings changed;
    changed.lookupHistory = false;
    changed.sizeWhileTypingHeight = true;
    changed.font = MakeFont("Liberation Sans", -16);
    changed.autoSizeAfterReadMusicCD = false;
    changed.printSettings.pageNr = PrintPosition::None;
    WindowStore document(kPropertiesSection, false, DocumentSettingsProperties(changed));
    DocumentSettings keep = changed; // the restore reads nothing yet
    // The section is still empty, so this changes no value, but save would return false without
    // it.
    document.restore();
    QCOMPARE(changed, keep);
    QVERIFY(document.save(somePlacement()));

    QCOMPARE(read(kPropertiesSection, "StringGrid1_LookupHistory"), QStringLiteral("False"));
    QCOMPARE(read(kPropertiesSection, "StringGrid1_SizeWhileTypingHeight"), QStringLiteral("True"));
    QCOMPARE(read(kPropertiesSection, "StringGrid1_SizeWhileTypingWidth"), QStringLiteral("True"));
    QCOMPARE(read(kPropertiesSection, "StringGrid1_FontSize"), QStringLiteral("12"));
    QCOMPARE(read(kPropertiesSection, "CheckBox4_Checked"), QStringLiteral("False"));
    QCOMPARE(read(kPropertiesSection, "StringGrid1_PrintSettingsPageNr"), QStringLiteral("ppNone"));
    // 48 print values, 4 options, 2 flags, 2 size-while-typing, 7 font, 8 placement,
    // the backup and the recovery copy
    QCOMPARE(TemporarySettings::namesInSection("Properties").size(), 73);
    QCOMPARE(read(kPropertiesSection, "KeepBackupCopy"), QStringLiteral("True"));
    QCOMPARE(read(kPropertiesSection, "RecoveryCopySeconds"), QStringLiteral("60"));

    // Starts from defaults and uses a new store, so values equal to the changed ones can only have
    // come from the saved text.
    DocumentSettings restored;
    WindowStore(kPropertiesSection, false, DocumentSettingsProperties(restored)).restore();
    QCOMPARE(restored, changed);
}

void TestWindowStore::dialogStores()
{
    QString userName = kDefaultCddbUserName;
    WindowStore readMusicCd(kPropertiesSection, false, ReadMusicCdProperties(userName));
    readMusicCd.restore();
    QCOMPARE(userName, QStringLiteral("User"));
    // Changed after the properties were bound: save writes what the variable holds at that moment,
    // not what it held when the store was made. The variable must therefore outlive the store.
    userName = "Ann";
    readMusicCd.save(somePlacement());
    QCOMPARE(read(kPropertiesSection, "Edit1_Text"), QStringLiteral("Ann"));

    store(kTipSection, "Label3_Caption", "5");
    QString lastTip = kDefaultLastTip;
    WindowStore(kTipSection, false, TipOfDayProperties(lastTip)).restore();
    QCOMPARE(lastTip, QStringLiteral("5"));
}

void TestWindowStore::failedSaveIsReported()
{
    const QString path = SettingsStore().fileName();
    QFile::remove(path);
    // A directory in place of the settings file makes writing fail. The file is removed first
    // because mkpath cannot create a directory where a file stands.
    QVERIFY(QDir().mkpath(path));
    WindowStore tip(kTipSection, false);
    // Needed to reach the write at all: a store that was not restored returns false from save
    // before it can fail.
    tip.restore();
    bool reported = false;
    try {
        tip.save(somePlacement());
    } catch (const UserError&) {
        reported = true;
    }
    // Cleaned up before the check, because a failing QVERIFY returns at once and would leave the
    // directory where later saves need a file.
    QDir(path).removeRecursively();
    QVERIFY(reported);
}

QTEST_APPLESS_MAIN(TestWindowStore)
#include "tst_window_store.moc"
