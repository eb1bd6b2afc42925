/*
 * Runs CddbClient against a local test server and checks the conversation, the events it emits and
 * the music CD table that results. Reader is the shared harness: it reads a disc image into a
 * project, builds the request from that reading, then logs each client event as text before
 * applying it to the project. A test therefore builds the Reader before calling start(), or the
 * first status events would be lost. Expected values are compared at both ends, in the lines the
 * server received and in the events and table cells.
 */
#include "common/cd_image.h"
#include "common/cddb_event_text.h"
#include "common/cddb_test_server.h"
#include "common/scripted_questions.h"
#include "core/project/music_cd_read.h"
#include "core/project/project.h"
#include "core/project/project_templates.h"
#include "core/readers/disc_id.h"
#include "core/readers/libcdio_audio_device.h"
#include "core/readers/track_rows.h"
#include "core/settings/text_lookup.h"
#include "gui/readers/cddb_client.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Ten tracks as the device reports their lengths, in frames.
const QList<int> kTenTracks = {14140, 18010, 15923, 19500, 17301,
                               21011, 16000, 18777, 20200, 24050};
// The id follows from the lengths above: 09a1 is 2465, the lead-out second 2467 minus the 2
// seconds at which track 1 starts, and 0a is the ten tracks.
const QString kTenTracksId = QStringLiteral("6f09a10a");

CddbTestServer::Entry tenTrackEntry()
{
    // Two values test the parsing: TTITLE3 is spread over two lines, the first ending in the blank
    // that separates the words, and TTITLE9 holds é as the single Latin-1 byte E9. The artist
    // contains a slash itself, so only the slash with blanks around it may split artist from
    // album.
    return {"rock",
            kTenTracksId.toLatin1(),
            "AC/DC / Back in Black",
            {"# xmcd",
             "#",
             "DISCID=6f09a10a",
             "DTITLE=AC/DC / Back in Black",
             "DYEAR=1980",
             "DGENRE=Hard Rock",
             "TTITLE0=Hells Bells",
             "TTITLE1=Shoot to Thrill",
             "TTITLE2=What Do You Do for Money Honey",
             "TTITLE3=Given the Dog ",
             "TTITLE3=a Bone",
             "TTITLE4=Let Me Put My Love into You",
             "TTITLE5=Back in Black",
             "TTITLE6=You Shook Me All Night Long",
             "TTITLE7=Have a Drink on Me",
             "TTITLE8=Shake a Leg",
             "TTITLE9=Rock and Roll Ain't Noise Pollution (Caf\xE9 Mix)",
             "EXTD=",
             "EXTT0=",
             "EXTT9=",
             "PLAYORDER="}};
}

// A Music CD project read through the real MusicCdRead, driven as the Read
// Music CD window drives it; records every event of the conversation.
struct Reader
{
    // Members are built in the order declared: texts must exist before project takes it, and
    // project before read does.
    TextLookup texts;
    Project project;
    // A fake font: every character is 7 pixels wide.
    MusicCdRead read{
        project,
        [] { return Table::TextWidth([](const QString& text) { return 7 * int(text.size()); }); }};
    QStringList events;
    QString queryLine;
    QString discId;

    Reader(CddbClient& client, Questions& questions) : project(questions, texts)
    {
        project.NewProjectDiscarding(ProjectKind::MusicCD);
        // The lambda holds this, so a Reader must stay where it was built while the client can
        // still emit events.
        QObject::connect(&client, &CddbClient::eventOccurred, &client, [this](const CddbEvent& e) {
            events << CddbEventText(e);
            read.apply(e);
        });
    }

    // Reads the disc of a CUE image as the Read button does.
    bool readDisc(const QString& cuePath)
    {
        LibcdioAudioDevice device(cuePath);
        // On failure queryLine and discId stay empty, so callers check the result before they
        // build a request.
        if (!CheckAudioDisc(device) || !device.open())
            return false;
        // This adds the track rows to the project as well as returning the reading, which is why
        // number and time are in the table even when the server finds nothing.
        const DiscReading disc = read.readDisc(device);
        queryLine = disc.queryLine;
        discId = disc.discId.text;
        return true;
    }

    const Table& table() const { return project.table(); }
    CddbRequest request() const { return {QStringLiteral("alice"), queryLine, discId}; }

    // The titles event closes failed reads too, with nothing after the blank, so the pattern needs
    // the blank but no title.
    bool hasEnded() const { return !events.filter(QRegularExpression("^titles ")).isEmpty(); }

    QStringList column(int c) const
    {
        QStringList texts;
        // Row 0 is left out, so index 0 of the result is row 1 and a table of 13 rows gives 12
        // values.
        for (int r = 1; r < table().rowCount(); ++r)
            texts << table().cell(c, r);
        return texts;
    }
};

CddbSettings serverAt(const QString& host, quint16 port, int timeoutSeconds)
{
    CddbSettings settings;
    settings.cddbHost = host;
    settings.cddbPort = port;
    settings.cddbReplyTimeout = timeoutSeconds;
    return settings;
}

quint16 portNobodyListensOn()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// Answers the reconnect question through a hook.
class HookedQuestions : public ScriptedQuestions
{
public:
    std::function<Answer()> onConfirm;
    // The question is logged before the hook runs; with no hook set the answer is No.
    Answer confirm(const QString& text) override
    {
        asked << text;
        return onConfirm ? onConfirm() : Answer::No;
    }
};

// Half the 60 second reply timeout given to the ordinary reads, so a stalled read fails its test
// before the client's timer could ask to reconnect.
constexpr int kWaitMs = 30000;

} // namespace

class TestCddbClient : public QObject
{
    Q_OBJECT
private slots:
    void wholeReadFillsTheProject_data();
    void wholeReadFillsTheProject();
    void failureReplies_data();
    void failureReplies();
    void unknownHost();
    void silentServerTimesOutAndYesReconnects();
    void abortStopsEverything();

private:
    // Holds the disc images; QTemporaryDir deletes the folder along with the test object.
    QTemporaryDir m_folder;
};

void TestCddbClient::wholeReadFillsTheProject_data()
{
    QTest::addColumn<bool>("oneByteAtATime");
    QTest::newRow("replies whole") << false;
    // TCP keeps no message boundaries, so the client has to join lines from pieces of any size;
    // both rows expect identical results.
    QTest::newRow("one byte at a time") << true;
}

void TestCddbClient::wholeReadFillsTheProject()
{
    QFETCH(bool, oneByteAtATime);
    ScriptedQuestions questions;
    CddbTestServer server;
    server.addEntry(tenTrackEntry());
    server.oneByteAtATime = oneByteAtATime;
    CddbClient client;
    Reader reader(client, questions);
    QVERIFY(reader.readDisc(WriteCueImage(m_folder.path(), kTenTracks)));
    QVERIFY(reader.project.isModified());
    // Offsets start at frame 150 and each adds the length before it: 150 + 14140 = 14290, then +
    // 18010 = 32300. The lead-out is 161012 + 24050 = 185062 frames, which at 75 a second is 2467
    // whole seconds. The text is compared exactly, including the leading zero of 0150.
    QCOMPARE(reader.queryLine, QStringLiteral("cddb query 6f09a10a 10 0150 14290 32300 48223 67723 "
                                              "85024 106035 122035 140812 161012 2467"));

    client.start(serverAt(QStringLiteral("127.0.0.1"), server.port(), 60), reader.request());
    // The QTRY macros run the event loop while they wait; without it the client's sockets would
    // make no progress.
    QTRY_VERIFY_WITH_TIMEOUT(reader.hasEnded(), kWaitMs);

    // The greeting carries this address, so it must be in plain IPv4 form and not IPv4 mapped into
    // IPv6.
    QVERIFY(QHostAddress(client.localAddress()).protocol() == QAbstractSocket::IPv4Protocol);
    // The titles come with the entry's "."; the quit follows them on the wire.
    QTRY_COMPARE_WITH_TIMEOUT(
        server.received,
        (QStringList{"cddb hello alice " + client.localAddress() + " Quellary v0.8b", "proto 6",
                     reader.queryLine, "cddb read rock 6f09a10a", "quit"}),
        kWaitMs);
    // The order matters: input is enabled again before the titles arrive, and the titles come
    // last.
    QCOMPARE(reader.events,
             (QStringList{"status Connecting to server...", "status Connected, sending data...",
                          "status Getting data...", "match AC/DC|Back in Black", "status Finished!",
                          "enable",
                          "titles Hells Bells|Shoot to Thrill|What Do You Do for Money Honey|"
                          "Given the Dog a Bone|Let Me Put My Love into You|Back in Black|"
                          "You Shook Me All Night Long|Have a Drink on Me|Shake a Leg|"
                          "Rock and Roll Ain't Noise Pollution (Café Mix) year 1980"}));
    QVERIFY(questions.asked.isEmpty());

    const Table& t = reader.table();
    // Row 0, a blank row 1, the ten tracks in rows 2 to 11 and a blank row 12. Cells are addressed
    // column first, so track n is at cell(c, n + 1).
    QCOMPARE(t.rowCount(), 13);
    QCOMPARE(reader.column(0).join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"));
    QCOMPARE(reader.column(1),
             (QStringList{"", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", ""}));
    // Times are cut to whole seconds, not rounded: 14140 / 75 = 188.5 gives 3:08.
    QCOMPARE(reader.column(2), (QStringList{"", "3:08", "4:00", "3:32", "4:20", "3:50", "4:40",
                                            "3:33", "4:10", "4:29", "5:20", ""}));
    QCOMPARE(t.cell(3, 2), QStringLiteral("AC/DC"));
    QCOMPARE(t.cell(5, 11), QStringLiteral("Back in Black"));
    QCOMPARE(t.cell(4, 5), QStringLiteral("Given the Dog a Bone"));
    QCOMPARE(t.cell(4, 11), QStringLiteral("Rock and Roll Ain't Noise Pollution (Café Mix)"));
    // The blank rows on either side of the tracks must not pick up artist, title, album or year.
    for (int c = 3; c <= 6; ++c) {
        QCOMPARE(t.cell(c, 1), QString());
        QCOMPARE(t.cell(c, 12), QString());
    }
    QCOMPARE(reader.column(6), QStringList{""} + QStringList(10, "1980") + QStringList{""});
    // The client may still be busy with its quit when the titles arrive, so this has to wait.
    QTRY_VERIFY(!client.isActive());
}

void TestCddbClient::failureReplies_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("matched");

    // An empty command means the server gets no entry at all, so its own answer to the query is
    // the failure under test.
    QTest::newRow("no match") << QByteArray() << QByteArray()
                              << "Could not find any info about the CD!" << false;
    QTest::newRow("inexact matches, none listed")
        << QByteArray("query")
        << QByteArray("211 Found inexact matches, list follows (until terminating `.')\r\n.\r\n")
        << "Could not find the information!" << false;
    QTest::newRow("handshake refused")
        << QByteArray("hello")
        << QByteArray("431 Handshake not successful, closing connection.\r\n")
        << "Connection dropped by server." << false;
    // The only row with a match: the query succeeds and only the read fails, so artist and album
    // are already in the table.
    QTest::newRow("entry corrupt")
        << QByteArray("read") << QByteArray("403 Database entry is corrupt.\r\n")
        << "Database entry is corupt!" << true;
}

void TestCddbClient::failureReplies()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(bool, matched);

    ScriptedQuestions questions;
    CddbTestServer server;
    if (!command.isEmpty()) {
        server.addEntry(tenTrackEntry());
        server.replies[command] = reply;
    }
    CddbClient client;
    Reader reader(client, questions);
    QVERIFY(reader.readDisc(WriteCueImage(m_folder.path(), kTenTracks)));
    client.start(serverAt(QStringLiteral("127.0.0.1"), server.port(), 60), reader.request());
    QTRY_VERIFY_WITH_TIMEOUT(reader.hasEnded(), kWaitMs);

    // Exactly one message may appear, and as info; an error event would fail here too.
    QCOMPARE(reader.events.filter(QRegularExpression("^(info|error) ")),
             QStringList{"info " + message});
    QCOMPARE(reader.events.last(), QStringLiteral("titles "));
    // However the read fails, even at the greeting, the client still says quit, once and last.
    QCOMPARE(server.received.count(QStringLiteral("quit")), 1);
    QCOMPARE(server.received.last(), QStringLiteral("quit"));
    // The rows keep number and time, artist and album only after a match,
    // and never get titles.
    QCOMPARE(reader.table().cell(1, 2), QStringLiteral("01"));
    QCOMPARE(reader.table().cell(2, 2), QStringLiteral("3:08"));
    QCOMPARE(reader.table().cell(3, 2), matched ? QStringLiteral("AC/DC") : QString());
    // Twelve default strings, one for each row after row 0, so the title column must be blank
    // throughout.
    QCOMPARE(reader.column(4), QStringList(12));
}

void TestCddbClient::unknownHost()
{
    ScriptedQuestions questions;
    CddbClient client;
    Reader reader(client, questions);
    // The .invalid domain is reserved and never resolves, so the lookup fails on any network.
    client.start(serverAt(QStringLiteral("cddb.invalid"), 8880, 2),
                 {QStringLiteral("alice"), QStringLiteral("cddb query x"), {}});
    // The expected list has no titles event, so the test waits for the list itself and not for
    // hasEnded().
    QTRY_COMPARE_WITH_TIMEOUT(
        reader.events,
        (QStringList{"status Connecting to server...",
                     "error Can not get host, make sure you are connected to Internet.", "enable"}),
        kWaitMs);
    // The timer runs on and asks its question later.
    QTRY_COMPARE_WITH_TIMEOUT(questions.asked, QStringList{"Server timeout, try to reconnect?"},
                              kWaitMs);
}

// A server that never answers: the timer ends the attempt; Yes starts a new
// connection, which this time gets answers and completes the read.
void TestCddbClient::silentServerTimesOutAndYesReconnects()
{
    HookedQuestions questions;
    CddbTestServer server;
    server.addEntry(tenTrackEntry());
    server.silent = true;
    // Runs while the question is being answered, so the server is talking again before the client
    // reconnects.
    questions.onConfirm = [&server] {
        server.silent = false;
        return Questions::Answer::Yes;
    };
    CddbClient client;
    Reader reader(client, questions);
    QVERIFY(reader.readDisc(WriteCueImage(m_folder.path(), kTenTracks)));
    client.start(serverAt(QStringLiteral("127.0.0.1"), server.port(), 1), reader.request());
    QTRY_VERIFY_WITH_TIMEOUT(reader.hasEnded(), kWaitMs);

    QCOMPARE(server.connections, 2);
    QCOMPARE(questions.asked, QStringList{"Server timeout, try to reconnect?"});
    const QString hello = "cddb hello alice " + client.localAddress() + " Quellary v0.8b";
    // The first hello got no reply, so nothing followed it on that connection; the second
    // connection carries the full conversation.
    QTRY_COMPARE_WITH_TIMEOUT(
        server.received,
        (QStringList{hello, hello, "proto 6", reader.queryLine, "cddb read rock 6f09a10a", "quit"}),
        kWaitMs);
    // Only the start is compared, up to the second connection attempt; input is enabled while the
    // question is open.
    QCOMPARE(reader.events.mid(0, 5),
             (QStringList{"status Connecting to server...", "status Connected, sending data...",
                          "status timeout...", "enable", "status Connecting to server..."}));
    QCOMPARE(reader.table().cell(4, 2), QStringLiteral("Hells Bells"));
}

// Close at any time: nothing more happens, no message follows.
void TestCddbClient::abortStopsEverything()
{
    ScriptedQuestions questions;
    CddbTestServer server;
    server.silent = true;
    CddbClient client;
    Reader reader(client, questions);
    client.start(serverAt(QStringLiteral("127.0.0.1"), server.port(), 1),
                 {QStringLiteral("alice"), QStringLiteral("cddb query x"), {}});
    // Once the greeting has reached the silent server, the abort falls in the middle of a wait for
    // a reply.
    QTRY_COMPARE_WITH_TIMEOUT(server.received.size(), 1, kWaitMs);
    client.abort();
    // Taken after abort(), so only events that come later count as a failure.
    const QStringList before = reader.events;
    QVERIFY(!client.isActive());
    // Longer than the one second reply timeout, so a timer left running would fire within the wait
    // and ask its question.
    QTest::qWait(1500);
    QCOMPARE(reader.events, before);
    QVERIFY(questions.asked.isEmpty());
}

// Uses QCoreApplication, which gives the sockets and timers an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestCddbClient)
#include "tst_cddb_client.moc"
