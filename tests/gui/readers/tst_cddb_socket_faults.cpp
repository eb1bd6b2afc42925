#include "common/cd_image.h"
#include "common/cddb_event_text.h"
#include "common/cddb_test_server.h"
#include "common/scripted_questions.h"
#include "core/project/project_templates.h"
#include "core/readers/disc_id.h"
#include "core/readers/libcdio_audio_device.h"
#include "core/readers/track_rows.h"
#include "core/settings/text_lookup.h"
#include "gui/readers/cddb_client.h"

#include <QTemporaryDir>
#include <QtTest>

// How a CDDB read over a real socket copes with long discs, odd user names
// and servers that fail, hang up or break the protocol.

namespace {

// A 22-track disc, its track lengths in frames as the device reports them.
const QList<int> kLongDisc = {14305, 11471, 15468, 9791,  10186, 17779, 10542, 14991,
                              18548, 9950,  17313, 12517, 9614,  10408, 16104, 15851,
                              10144, 12943, 10486, 18028, 15955, 9968};
const QByteArray kLongDiscId = "290f3a16";
// The lead-out: frame 150 + the lengths + 1, in whole seconds. The track
// lengths cut to whole seconds add up to 3885 only.
const int kLongDiscSeconds = 3900;

CddbTestServer::Entry longDiscEntry()
{
    CddbTestServer::Entry entry{"misc", kLongDiscId, "Various / Long Play", {}};
    entry.lines << "# xmcd"
                << "#"
                << "# Disc length: " + QByteArray::number(kLongDiscSeconds) + " seconds"
                << "#"
                << "DISCID=" + kLongDiscId << "DTITLE=Various / Long Play";
    for (int t = 0; t < kLongDisc.size(); ++t)
        entry.lines << "TTITLE" + QByteArray::number(t) + "=Song " + QByteArray::number(t + 1);
    entry.lines << "EXTD="
                << "PLAYORDER=";
    return entry;
}

// A Music CD project, a client and a local server: what a read writes into
// the table, and every event it brings.
struct Session
{
    CddbTestServer server;
    CddbClient client;
    Table table;
    TrackRows rows;
    QStringList events;
    QString queryLine;
    QString discId;

    Session()
    {
        ApplyProjectTemplate(table, *TemplateFor(ProjectKind::MusicCD), TextLookup());
        table.renumber();
        QObject::connect(&client, &CddbClient::eventOccurred, &client, [this](const CddbEvent& e) {
            events << CddbEventText(e);
            ApplyCddbEvent(table, rows, e);
        });
    }

    bool readDisc(const QString& cuePath)
    {
        LibcdioAudioDevice device(cuePath);
        if (!CheckAudioDisc(device) || !device.open())
            return false;
        const DiscReading disc = ReadDisc(device);
        AppendTrackRows(table, disc, rows);
        queryLine = disc.queryLine;
        discId = disc.discId.text;
        return true;
    }

    // The reply timer is far off, so that whatever ends the read before it
    // was said at once.
    void start(const QString& userName = QStringLiteral("alice"), quint16 port = 0)
    {
        CddbSettings settings;
        settings.cddbHost = QStringLiteral("127.0.0.1");
        settings.cddbPort = port ? port : server.port();
        settings.cddbReplyTimeout = 120;
        client.start(
            settings,
            {userName, queryLine.isEmpty() ? QStringLiteral("cddb query x") : queryLine, discId});
    }

    QStringList messages() const { return events.filter(QRegularExpression("^(info|error) ")); }
    QString title(int track) const { return table.cell(MusicCdColumn::kSong, rows.first + track); }
};

quint16 portNobodyListensOn()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

constexpr int kWaitMs = 15000;

} // namespace

class TestCddbSocketFaults : public QObject
{
    Q_OBJECT
private slots:
    void longDiscMatchesOnItsLength();
    void blankInTheUserName();
    void quitUnanswered_data();
    void quitUnanswered();
    void failuresAreReportedAtOnce_data();
    void failuresAreReportedAtOnce();
    void localNameThatDoesNotResolve();

private:
    QTemporaryDir m_folder;
};

// A server checks the query's disc length even for an exact id; the sum of
// 22 cut track lengths is 15 seconds short of it.
void TestCddbSocketFaults::longDiscMatchesOnItsLength()
{
    ScriptedQuestions questions;
    Session s;
    s.server.addEntry(longDiscEntry());
    QVERIFY(s.readDisc(WriteCueImage(m_folder.path(), kLongDisc)));
    QCOMPARE(s.discId, QString::fromLatin1(kLongDiscId));
    QVERIFY2(s.queryLine.endsWith(" 282544 " + QString::number(kLongDiscSeconds)),
             qPrintable(s.queryLine));

    s.start();
    QTRY_COMPARE_WITH_TIMEOUT(s.title(21), QStringLiteral("Song 22"), kWaitMs);
    QCOMPARE(s.title(0), QStringLiteral("Song 1"));
    QCOMPARE(s.table.cell(MusicCdColumn::kAlbum, s.rows.first), QStringLiteral("Long Play"));
    QCOMPARE(s.messages(), QStringList());
}

// The greeting's words are split at blanks; the name keeps its blank
// everywhere but on the wire.
void TestCddbSocketFaults::blankInTheUserName()
{
    ScriptedQuestions questions;
    Session s;
    s.server.addEntry(longDiscEntry());
    QVERIFY(s.readDisc(WriteCueImage(m_folder.path(), kLongDisc)));
    s.start(QStringLiteral("Alice Smith"));
    QTRY_COMPARE_WITH_TIMEOUT(s.title(0), QStringLiteral("Song 1"), kWaitMs);
    QVERIFY2(s.server.received.value(0).startsWith("cddb hello Alice_Smith 127.0.0.1 "),
             qPrintable(s.server.received.value(0)));
}

void TestCddbSocketFaults::quitUnanswered_data()
{
    QTest::addColumn<bool>("hangUp");
    QTest::newRow("server hangs up") << true;
    QTest::newRow("server goes silent") << false;
}

// The entry is complete at its ".": the titles do not wait for the quit.
void TestCddbSocketFaults::quitUnanswered()
{
    QFETCH(bool, hangUp);
    ScriptedQuestions questions;
    Session s;
    s.server.addEntry(longDiscEntry());
    (hangUp ? s.server.hangUpOn : s.server.unanswered) << "quit";
    QVERIFY(s.readDisc(WriteCueImage(m_folder.path(), kLongDisc)));
    s.start();
    QTRY_COMPARE_WITH_TIMEOUT(s.title(21), QStringLiteral("Song 22"), kWaitMs);
    QTRY_COMPARE(s.server.received.value(4), QStringLiteral("quit"));
    QTest::qWait(200);
    QVERIFY(s.events.contains("status Finished!"));
    QCOMPARE(s.messages(), QStringList());
    QVERIFY(questions.asked.isEmpty());
}

void TestCddbSocketFaults::failuresAreReportedAtOnce_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply"); // empty: the server hangs up
    QTest::addColumn<QString>("message");

    QTest::newRow("hangs up after the query")
        << QByteArray("query") << QByteArray()
        << "The connection to the CDDB server was lost: The remote host closed the connection.";
    QTest::newRow("500 to the query")
        << QByteArray("query") << QByteArray("500 Command syntax error.\r\n")
        << "The CDDB server reported an error: 500 Command syntax error.";
    QTest::newRow("530 to the read")
        << QByteArray("read") << QByteArray("530 Server error, closing connection.\r\n")
        << "The CDDB server reported an error: 530 Server error, closing connection.";
    QTest::newRow("CR in the category")
        << QByteArray("query") << QByteArray("200 rock\rquit 12345678 A / B\r\n")
        << "The CDDB server sent a reply that cannot be used: 200 rock quit 12345678 A / B.";
    QTest::newRow("endless line")
        << QByteArray("hello") << QByteArray(2 * CddbConversation::kMaxBytes, 'x')
        << QStringLiteral("The CDDB server sent more than %1 lines or %2 bytes; the read was "
                          "stopped.")
               .arg(CddbConversation::kMaxLines)
               .arg(CddbConversation::kMaxBytes);
    QTest::newRow("refused") << QByteArray() << QByteArray()
                             << "Can not connect to the CDDB server: Connection refused.";
}

// The read ends with the server's text or the socket's reason, long before
// the reply timer, and the window takes input again.
void TestCddbSocketFaults::failuresAreReportedAtOnce()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    ScriptedQuestions questions;
    Session s;
    s.server.addEntry(longDiscEntry());
    if (reply.isEmpty())
        s.server.hangUpOn << command;
    else
        s.server.replies[command] = reply;
    QVERIFY(s.readDisc(WriteCueImage(m_folder.path(), kLongDisc)));
    s.start(QStringLiteral("alice"), command.isEmpty() ? portNobodyListensOn() : 0);

    QTRY_COMPARE_WITH_TIMEOUT(s.messages(), QStringList{"error " + message}, kWaitMs);
    QCOMPARE(s.events.mid(s.events.size() - 3),
             (QStringList{"status Connection closed.", "enable", "error " + message}));
    QVERIFY(!s.client.isActive());
    for (const QString& line : std::as_const(s.server.received))
        QVERIFY2(!line.contains(QLatin1Char('\r')), qPrintable(line));
    QCOMPARE(s.title(0), QString());
    QTest::qWait(200);
    QVERIFY(questions.asked.isEmpty());
}

// Where the machine's own name does not resolve, the greeting carries the
// connection's local address.
void TestCddbSocketFaults::localNameThatDoesNotResolve()
{
    ScriptedQuestions questions;
    Session s;
    s.server.addEntry(longDiscEntry());
    s.client.setLocalHostName(QStringLiteral("quellary-test.invalid"));
    QVERIFY(s.readDisc(WriteCueImage(m_folder.path(), kLongDisc)));
    s.start();
    QTRY_COMPARE_WITH_TIMEOUT(s.title(0), QStringLiteral("Song 1"), kWaitMs);
    QCOMPARE(s.server.received.value(0),
             QStringLiteral("cddb hello alice 127.0.0.1 Quellary v0.8b"));
    QCOMPARE(s.messages(), QStringList());
}

QTEST_GUILESS_MAIN(TestCddbSocketFaults)
#include "tst_cddb_socket_faults.moc"
