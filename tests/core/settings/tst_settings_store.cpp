/*
 * Checks reading, writing, trimming, erasing and error reporting of the settings store against a
 * real file in a temporary configuration folder. init() clears the settings before each run, so a
 * value stored by one test or data row cannot turn up in the next. Tests that look at the file's
 * text call sync() first, so that what was written has reached the file. Several tests read
 * through a new SettingsStore to show that values do not depend on the instance that wrote them.
 */
#include "common/temporary_settings.h"
#include "core/app/user_error.h"
#include "core/settings/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void init() { TemporarySettings::clear(); }

    void storeFileLiesInTheConfigurationFolder();
    void missingValuesGiveTheDefault();
    void blanksAreTrimmedOnWriteAndRead();
    void subSectionsAndErasing();
    void readInteger_data();
    void readInteger();
    void textsWithCommasKeepTheirText();
    void failedWriteIsReported();

private:
    // A member, so the temporary folder is in place before the first test opens a store and stays
    // until the last one is done.
    TemporarySettings m_settings;
};

void TestSettingsStore::storeFileLiesInTheConfigurationFolder()
{
    SettingsStore store;
    store.WriteValue(kPropertiesSection, QStringLiteral("Language"), QStringLiteral("Deutsch"));
    store.sync();
    QCOMPARE(QFileInfo(store.fileName()).absolutePath(),
             QDir(m_settings.folder()).filePath(QStringLiteral("Marrowby")));
    QVERIFY(TemporarySettings::fileText().contains(QStringLiteral("Language=Deutsch")));
}

void TestSettingsStore::missingValuesGiveTheDefault()
{
    SettingsStore store;
    QCOMPARE(store.ReadValue(QStringLiteral("Nowhere"), QStringLiteral("X"), QStringLiteral("d")),
             QStringLiteral("d"));
    store.WriteValue(kPropertiesSection, QStringLiteral("A"), QStringLiteral("1"));
    // The section exists by now but the key does not, and that gives the default too.
    QCOMPARE(store.ReadValue(kPropertiesSection, QStringLiteral("B"), QString()), QString());
    // Another instance sees the value at once.
    QCOMPARE(SettingsStore().ReadValue(kPropertiesSection, QStringLiteral("A"), QString()),
             QStringLiteral("1"));
}

void TestSettingsStore::blanksAreTrimmedOnWriteAndRead()
{
    {
        // This store is gone by the end of the block, before the file is replaced by hand below.
        SettingsStore store;
        store.WriteValue(kTipSection, QStringLiteral("Label3_Caption"), QStringLiteral("  7 \t"));
        store.sync();
    }
    // Blanks and the tab are already missing in the file, so trimming happens on writing.
    QVERIFY(TemporarySettings::fileText().contains(QStringLiteral("Label3_Caption=7\n")));

    // The quotes keep the blanks in the file, so here it is reading that has to trim.
    TemporarySettings::writeFileText("[Tip]\nLabel3_Caption=\"  9  \"\n");
    QCOMPARE(SettingsStore().ReadValue(kTipSection, QStringLiteral("Label3_Caption"), QString()),
             QStringLiteral("9"));
}

void TestSettingsStore::subSectionsAndErasing()
{
    SettingsStore store;
    store.WriteValue(kFormStateSection, QStringLiteral("ShowCmd"), QStringLiteral("3"));
    store.WriteValue(kRecentFilesSection, QStringLiteral("Item_0"), QStringLiteral("/a.qlx"));
    // The name spelled out reaches the same section as kRecentFilesSection; the doubled backslash
    // is a single one in the name.
    QCOMPARE(store.ReadValue(QStringLiteral("FormState\\TForm1.Recent"), QStringLiteral("Item_0"),
                             QString()),
             QStringLiteral("/a.qlx"));

    store.EraseSection(QString()); // must not wipe the store
    store.EraseSection(kRecentFilesSection);
    QCOMPARE(store.ReadValue(kRecentFilesSection, QStringLiteral("Item_0"), QStringLiteral("gone")),
             QStringLiteral("gone"));
    // Shows that neither the empty name nor the erased section took this value along.
    QCOMPARE(store.ReadValue(kFormStateSection, QStringLiteral("ShowCmd"), QString()),
             QStringLiteral("3"));
}

void TestSettingsStore::readInteger_data()
{
    QTest::addColumn<QString>("stored"); // a null text: the value is missing
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "3" << 3;
    QTest::newRow("negative") << "-2" << -2;
    // 0x1f is 1 * 16 + 15 = 31.
    QTest::newRow("hex") << "0x1f" << 31;
    QTest::newRow("hex upper") << "0X3" << 3;
    QTest::newRow("blanks") << " 12 " << 12;
    // 77 is the default that readInteger() passes, so it marks text that is no whole number. "3.5"
    // is not cut to 3, and "0x" without digits does not count as 0.
    QTest::newRow("word") << "abc" << 77;
    QTest::newRow("fraction") << "3.5" << 77;
    QTest::newRow("bare 0x") << "0x" << 77;
    QTest::newRow("empty") << "" << 77;
    QTest::newRow("missing") << QString() << 77;
}

void TestSettingsStore::readInteger()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    SettingsStore store;
    // An empty text is not null and is stored; only the "missing" row leaves the value out.
    if (!stored.isNull())
        store.WriteValue(kFormStateSection, QStringLiteral("ShowCmd"), stored);
    QCOMPARE(store.ReadInteger(kFormStateSection, QStringLiteral("ShowCmd"), 77), expected);
}

void TestSettingsStore::textsWithCommasKeepTheirText()
{
    {
        SettingsStore store;
        store.WriteValue(kPropertiesSection, QStringLiteral("Style"), QStringLiteral("[a,b]"));
        store.sync();
    }
    QCOMPARE(SettingsStore().ReadValue(kPropertiesSection, QStringLiteral("Style"), QString()),
             QStringLiteral("[a,b]"));

    // Unquoted commas typed by hand still read as one text.
    TemporarySettings::writeFileText("[Properties]\nStyle=[fsBold, fsItalic]\n");
    // The text is put together again with bare commas, so the blank typed after the comma is lost.
    QCOMPARE(SettingsStore().ReadValue(kPropertiesSection, QStringLiteral("Style"), QString()),
             QStringLiteral("[fsBold,fsItalic]"));
}

void TestSettingsStore::failedWriteIsReported()
{
    const QString path = SettingsStore().fileName();
    // A leftover file of that name would keep mkpath from creating the folder.
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path)); // a folder where the file should go
    bool reported = false;
    try {
        SettingsStore store;
        store.WriteValue(kPropertiesSection, QStringLiteral("A"), QStringLiteral("1"));
        store.sync();
    } catch (const UserError& error) {
        // The message must name the path, so that the user can tell which file could not be
        // written.
        reported = error.text().contains(path);
    }
    // Removed before the check, because a failing QVERIFY returns at once and would leave the
    // folder in the way of later tests.
    QDir(path).removeRecursively();
    QVERIFY(reported);
}

QTEST_APPLESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
