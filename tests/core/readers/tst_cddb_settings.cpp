/*
 * Checks what CddbSettings::read() returns from the settings store: defaults when nothing is
 * stored, usable values taken over, unusable ones replaced by defaults. Each case writes strings
 * through a SettingsStore and reads them back as one CddbSettings. Qt Test calls init() before
 * each test function and each data row, so what one case has written does not reach the next.
 */
#include "common/temporary_settings.h"
#include "core/readers/cddb_settings.h"

#include <QtTest>

class TestCddbSettings : public QObject
{
    Q_OBJECT
private slots:
    void init() { TemporarySettings::clear(); }
    void defaultsWithoutStoredValues();
    void storedValues();
    void unusableValuesGiveDefaults_data();
    void unusableValuesGiveDefaults();

private:
    TemporarySettings m_settings;
};

void TestCddbSettings::defaultsWithoutStoredValues()
{
    const CddbSettings settings = CddbSettings::read(SettingsStore());
    QCOMPARE(settings.cdDevice, QString());
    QCOMPARE(settings.cddbHost, QStringLiteral("gnudb.gnudb.org"));
    QCOMPARE(settings.cddbPort, 8880);
    QCOMPARE(settings.cddbReplyTimeout, 120);
}

void TestCddbSettings::storedValues()
{
    SettingsStore store;
    store.WriteValue(kPropertiesSection, QStringLiteral("CdDevice"),
                     QStringLiteral("/home/me/discs/album.cue"));
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbHost"),
                     QStringLiteral("cddb.example.org"));
    // Numbers are stored as text, so read() has to convert them: "8080" must come back as the int
    // 8080.
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbPort"), QStringLiteral("8080"));
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbReplyTimeout"), QStringLiteral("5"));
    const CddbSettings settings = CddbSettings::read(store);
    QCOMPARE(settings.cdDevice, QStringLiteral("/home/me/discs/album.cue"));
    QCOMPARE(settings.cddbHost, QStringLiteral("cddb.example.org"));
    QCOMPARE(settings.cddbPort, 8080);
    QCOMPARE(settings.cddbReplyTimeout, 5);
}

void TestCddbSettings::unusableValuesGiveDefaults_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("timeout");
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("not numbers") << " "
                                 << "http"
                                 << "soon";
    QTest::newRow("zero") << ""
                          << "0"
                          << "0";
    // 65536 is one above the highest TCP port, 65535, so this row sits right at the port's limit.
    QTest::newRow("too large") << ""
                               << "65536"
                               << "99999999";
    QTest::newRow("negative") << ""
                              << "-1"
                              << "-120";
}

void TestCddbSettings::unusableValuesGiveDefaults()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, timeout);
    SettingsStore store;
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbHost"), host);
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbPort"), port);
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbReplyTimeout"), timeout);
    // Compares the whole object, so every row has to hold three unusable values. CdDevice is not
    // written here and must come back as its default too.
    QCOMPARE(CddbSettings::read(store), CddbSettings());
}

QTEST_GUILESS_MAIN(TestCddbSettings)
#include "tst_cddb_settings.moc"
