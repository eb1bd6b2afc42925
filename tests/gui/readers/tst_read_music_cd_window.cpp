/*
 * Drives the music CD window from the button click to the finished table, against a CDDB server
 * inside the test process and a CD image on disk. Each test writes host, port, timeout and device
 * to the temporary settings where it needs them, then builds a Fixture, clicks Read and lets the
 * event loop run until the conversation is over. It then compares three things: the lines the
 * server received, the texts the window shows or asks, and the cells of the project's table. The
 * settings are shared by the whole run, so init() resets them before each test and each data row.
 */
#include "common/cd_image.h"
#include "common/cddb_test_server.h"
#include "common/language_fixture.h"
#include "common/scripted_questions.h"
#include "common/temporary_settings.h"
#include "core/project/project.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"
#include "gui/readers/read_music_cd_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Ten tracks as the device reports their lengths, in frames.
const QList<int> kTenTracks = {14140, 18010, 15923, 19500, 17301,
                               21011, 16000, 18777, 20200, 24050};
// Follows from kTenTracks and must change with it. Offsets start at 150 and add up the lengths:
// 150 + 14140 = 14290, + 18010 = 32300. The end is 185062 frames, which at 75 frames a second
// gives 2467 seconds. In the disc ID, 0a is the ten tracks, 09a1 is 2465 (2467 less the 2 seconds
// before track 1), and 6f is 111, the digit sum of the start seconds.
const QString kQueryLine = QStringLiteral("cddb query 6f09a10a 10 0150 14290 32300 48223 67723 "
                                          "85024 106035 122035 140812 161012 2467");
const QStringList kTitles = {"Hells Bells",
                             "Shoot to Thrill",
                             "What Do You Do for Money Honey",
                             "Given the Dog a Bone",
                             "Let Me Put My Love into You",
                             "Back in Black",
                             "You Shook Me All Night Long",
                             "Have a Drink on Me",
                             "Shake a Leg",
                             "Rock and Roll Ain't Noise Pollution"};

// The entry that belongs to kQueryLine: its ID is the one in the query, and its titles are
// kTitles, so a read that works gives kTitles back in the title column.
CddbTestServer::Entry tenTrackEntry()
{
    CddbTestServer::Entry entry{"rock",
                                "6f09a10a",
                                "AC/DC / Back in Black",
                                {"# xmcd", "DISCID=6f09a10a", "DTITLE=AC/DC / Back in Black",
                                 "DYEAR=1980", "DGENRE=Hard Rock"}};
    for (int t = 0; t < kTitles.size(); ++t) {
        const QByteArray key = "TTITLE" + QByteArray::number(t) + "=";
        // The operator + binds tighter than <<, so this appends two separate lines, both starting
        // with TTITLE3=. The first part keeps its trailing space, as the reader has to join the
        // parts with nothing between them to get kTitles[3].
        if (t == 3) { // one title over two lines with the same key
            entry.lines << key + "Given the Dog " << key + "a Bone";
            continue;
        }
        entry.lines << key + kTitles[t].toUtf8();
    }
    // These two keys have no value and are no titles; the reader must pass over them without
    // touching the table.
    entry.lines << "EXTD="
                << "PLAYORDER=";
    return entry;
}

// A real database entry as a freedb server sent it at protocol level 6, with
// its disc's track offsets (ten tracks, the last the data track of an
// enhanced CD). Source: the sample reply in the comment at the top of
// src/mr_cddb.pas of the New Audio Components (github.com/CHERTS/newac).
const QList<int> kElementalTracks = {14944, 18170, 22807, 9444,  15385,
                                     23537, 25037, 13666, 31453, 10957};
CddbTestServer::Entry elementalEntry()
{
    // The offsets in the comment lines agree with kElementalTracks: 150 + 14944 = 15094, + 18170 =
    // 33264. The sum of all is 185550 frames, or 2474 seconds. In EXTD the source text \\n is a
    // backslash and an n, two characters within one line, not a line break.
    return {"folk",
            "8309a80a",
            "Loreena McKennitt / Elemental (Limited Edition with Bonus DVD)",
            {"# xmcd",
             "#",
             "# Track frame offsets:",
             "#     150",
             "#     15094",
             "#     33264",
             "#     56071",
             "#     65515",
             "#     80900",
             "#     104437",
             "#     129474",
             "#     143140",
             "#     174593",
             "#",
             "# Disc length: 2474",
             "#",
             "# Revision: 4",
             "# Processed by: cddbd v1.5.2PL0 Copyright (c) Steve Scherf et al.",
             "# Submitted via: BonkEnc v1.0beta3",
             "#",
             "DISCID=8309a80a",
             "DTITLE=Loreena McKennitt / Elemental (Limited Edition with Bonus DVD)",
             "DYEAR=2004",
             "DGENRE=Celtic",
             "TTITLE0=Blacksmith",
             "TTITLE1=She Moved Through The Fair",
             "TTITLE2=Stolen Child",
             "TTITLE3=The Lark In The Clear Air",
             "TTITLE4=Carrighfergus",
             "TTITLE5=Kellswater",
             "TTITLE6=Banks Of Claudy",
             "TTITLE7=Come By The Hills",
             "TTITLE8=Lullaby",
             "TTITLE9=Enhanced CD Data",
             "EXTD=Bonus DVD\\nQuinlan Road Limited  QRCD101Dred: 2004\\nLimited Edition with",
             "EXTT0=",
             "EXTT1=",
             "EXTT2=",
             "EXTT3=",
             "EXTT4=",
             "EXTT5=",
             "EXTT6=",
             "EXTT7=",
             "EXTT8=",
             "EXTT9=",
             "PLAYORDER="}};
}

// Answers the reconnect question through a hook.
class HookedQuestions : public ScriptedQuestions
{
public:
    // Runs while the question is open, before the answer goes back to the window. A test can
    // therefore look at the window in that state, or change the server before a reconnect starts.
    // Without a hook the answer is No, which ends the read.
    std::function<Answer()> onConfirm;
    Answer confirm(const QString& text) override
    {
        // Recorded before the hook runs, so the question is already in the list when the hook
        // looks at it.
        asked << text;
        return onConfirm ? onConfirm() : Answer::No;
    }
};

// Listening without a port number lets the system pick a free one. The listener is destroyed on
// return, so a later connection to that port on this machine is refused rather than left waiting.
quint16 portNobodyListensOn()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// Every character is 7 pixels wide in this table font.
int sevenPerCharacter(const QString& text)
{
    return 7 * int(text.size());
}

// Upper limit for each wait, not a delay: the QTRY macros go on as soon as their condition holds.
// It is shorter than the 60 second reply timeout most tests set, so there a stuck conversation
// fails the test before the timeout question could appear.
constexpr int kWaitMs = 30000;
const QString kTimeoutQuestion = QStringLiteral("Server timeout, try to reconnect?");

} // namespace

// Qt Test runs the private slots as tests, calls init() before each of them and once more for each
// data row, and pairs a slot with its data by the name ending in _data. Helpers must stay outside
// the slots section, or they would run as tests.
class TestReadMusicCdWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void readFillsAFreshMusicCdProject_data();
    void readFillsAFreshMusicCdProject();
    void realEntryFillsTheYear();
    void failureReplies_data();
    void failureReplies();
    void silentServerAsksToReconnect_data();
    void silentServerAsksToReconnect();
    void refusedConnectionAndUnknownHost_data();
    void refusedConnectionAndUnknownHost();
    void discProblemsLeaveTheTableAlone_data();
    void discProblemsLeaveTheTableAlone();
    void closeDuringTheConversationStopsEverything_data();
    void closeDuringTheConversationStopsEverything();
    void userNameIsStoredAtClose();
    void choiceAmongThreeMatches_data();
    void choiceAmongThreeMatches();
    void connectionTest_data();
    void connectionTest();
    void textsFollowTheLanguage();

private:
    // One user's session: a fresh project with the window open on it. Members are built from top
    // to bottom and hold references to those above them, so their order matters: project needs
    // questions and texts, and window needs project. Tests write their settings before they create
    // it.
    struct Fixture
    {
        HookedQuestions questions;
        TextLookup texts;
        Project project{questions, texts};
        // The window is handed a function that supplies the text measure. With sevenPerCharacter
        // the column widths do not depend on the fonts of the machine and can be worked out by
        // hand.
        TReadMusicCD window{project, [] { return Table::TextWidth(sevenPerCharacter); }};
        QStringList changes;

        Fixture()
        {
            // The project is set up before the signal is connected below, so changes stays empty
            // until a read touches the table. discProblemsLeaveTheTableAlone relies on that.
            project.NewProject(ProjectKind::MusicCD);
            project.table().renumber();
            QObject::connect(&project, &Project::tableChanged,
                             [this](const TableChange&) { changes << "changed"; });
            window.FormShow();
            window.show();
        }
        // The cells of one column from row 1 down, without the header in row 0. Index 0 is thus
        // the empty row 1, and track n stands at index n here but in table row n + 1: track 10 is
        // index 10, row 11.
        QStringList column(int c) const
        {
            QStringList texts;
            for (int r = 1; r < project.table().rowCount(); ++r)
                texts << project.table().cell(c, r);
            return texts;
        }
        // click() runs the button's handler before it returns, so what the handler does at once
        // can be checked without waiting. A disabled button would ignore the click.
        void read() { window.Button4->click(); }
    };

    void useServer(const QString& host, quint16 port, int timeoutSeconds);
    void useDisc(const QString& device);
    void verifyTrackRowsWithoutTitles(const Fixture& f, bool matched);

    // Static, so one instance is set up before main runs and covers all tests. Its contents are
    // emptied in init().
    static inline TemporarySettings s_settings;
    // Belongs to the single test object, so the folder is shared by all tests of the run and
    // removed with its contents at the end.
    QTemporaryDir m_folder;
};

void TestReadMusicCdWindow::init()
{
    // Leaves nothing from an earlier test, such as the name "bob" or a port whose server is gone.
    // After this a test has a user name and a good audio disc, but no server until it sets one.
    TemporarySettings::clear();
    SettingsStore store;
    store.WriteValue(kPropertiesSection, QStringLiteral("Edit1_Text"), QStringLiteral("alice"));
    store.sync();
    useDisc(WriteCueImage(m_folder.path(), kTenTracks));
}

// Call this after the server object exists, since its port is known only then, and before the
// Fixture. The timeout is in seconds: 60 keeps it out of the way, 1 or 2 makes it part of the
// test.
void TestReadMusicCdWindow::useServer(const QString& host, quint16 port, int timeoutSeconds)
{
    SettingsStore store;
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbHost"), host);
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbPort"), QString::number(port));
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbReplyTimeout"),
                     QString::number(timeoutSeconds));
    // Written out here because the window reads the values through a store of its own, not through
    // this one.
    store.sync();
}

void TestReadMusicCdWindow::useDisc(const QString& device)
{
    SettingsStore store;
    store.WriteValue(kPropertiesSection, QStringLiteral("CdDevice"), device);
    store.sync();
}

// The track rows keep number and time, artist and album only after a
// match, and have no titles.
void TestReadMusicCdWindow::verifyTrackRowsWithoutTitles(const Fixture& f, bool matched)
{
    // Thirteen rows are the header, the empty row 1, ten tracks in rows 2 to 11 and the empty
    // closing row 12. Row 11 is track 10: 24050 frames are 320 whole seconds, shown as 5:20.
    QCOMPARE(f.project.table().rowCount(), 13);
    QCOMPARE(f.project.table().cell(1, 2), QStringLiteral("01"));
    QCOMPARE(f.project.table().cell(2, 11), QStringLiteral("5:20"));
    QCOMPARE(f.project.table().cell(3, 2), matched ? QStringLiteral("AC/DC") : QString());
    QCOMPARE(f.project.table().cell(5, 11), matched ? QStringLiteral("Back in Black") : QString());
    // A list of twelve null strings, one for each row below the header. Qt treats a null and an
    // empty string as equal, so either kind of empty cell passes.
    QCOMPARE(f.column(4), QStringList(12));
}

void TestReadMusicCdWindow::readFillsAFreshMusicCdProject_data()
{
    // Sending single bytes splits replies and lines at every possible place, so the client has to
    // collect input until a line is complete. The serverLevel values 3 and 0 make the request for
    // level 6 fail in two ways.
    QTest::addColumn<bool>("oneByteAtATime");
    QTest::addColumn<int>("serverLevel");
    QTest::addColumn<QString>("year"); // what the Year column gets
    QTest::newRow("replies whole") << false << 6 << "1980";
    QTest::newRow("one byte at a time") << true << 6 << "1980";
    // Below level 5 the entry has no DYEAR: the column stays empty.
    QTest::newRow("server refuses level 6") << false << 3 << "";
    QTest::newRow("server without proto") << false << 0 << "";
}

void TestReadMusicCdWindow::readFillsAFreshMusicCdProject()
{
    QFETCH(bool, oneByteAtATime);
    QFETCH(int, serverLevel);
    QFETCH(QString, year);
    CddbTestServer server;
    server.addEntry(tenTrackEntry());
    server.oneByteAtATime = oneByteAtATime;
    server.maxLevel = serverLevel;
    useServer(QStringLiteral("127.0.0.1"), server.port(), 60);
    Fixture f;
    QCOMPARE(f.window.Edit1->text(), QStringLiteral("alice"));

    f.read();
    // Checked straight after the click, before the event loop has run: the window is busy and the
    // project already counts as modified, though the server has not answered yet.
    QVERIFY(f.window.isReading());
    QVERIFY(f.project.isModified());
    QTRY_VERIFY_WITH_TIMEOUT(!f.window.isReading() && !f.window.client().isActive(), kWaitMs);
    // The titles get a wait of their own, so the test does not depend on them being in the table
    // at the moment the client becomes idle.
    QTRY_COMPARE_WITH_TIMEOUT(f.project.table().cell(4, 2), kTitles[0], kWaitMs);

    // Label4 shows the machine's own address, which differs from one machine to the next. It is
    // therefore read from the window and put into the expected greeting.
    const QString address = f.window.Label4->text();
    QVERIFY(QHostAddress(address).protocol() == QAbstractSocket::IPv4Protocol);
    // The same five commands are expected in all data rows: a server that refuses level 6 or does
    // not know proto must not stop the client, nor make it ask again.
    QCOMPARE(server.received,
             (QStringList{"cddb hello alice " + address + " Quellary v0.8b", "proto 6", kQueryLine,
                          "cddb read rock 6f09a10a", "quit"}));
    QCOMPARE(f.window.Edit3->text(), QStringLiteral("Finished!"));
    QVERIFY(f.window.Button4->isEnabled());
    QCOMPARE(f.window.Edit2->text(), kQueryLine);
    QCOMPARE(f.window.Edit4->text(), QStringLiteral("2"));
    QCOMPARE(f.window.Edit5->text(), QStringLiteral("12"));
    QVERIFY(f.questions.asked.isEmpty());
    QVERIFY(f.project.isModified());

    // Row 1 stays empty, the tracks follow, one empty row closes them.
    QCOMPARE(f.column(0).join(' '), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"));
    QCOMPARE(f.column(1),
             (QStringList{"", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", ""}));
    // Lengths are cut to whole seconds, not rounded: 14140 frames are 188.5 seconds and give 3:08.
    QCOMPARE(f.column(2), (QStringList{"", "3:08", "4:00", "3:32", "4:20", "3:50", "4:40", "3:33",
                                       "4:10", "4:29", "5:20", ""}));
    QCOMPARE(f.column(3), QStringList{""} + QStringList(10, "AC/DC") + QStringList{""});
    QCOMPARE(f.column(4), QStringList{""} + kTitles + QStringList{""});
    QCOMPARE(f.column(5), QStringList{""} + QStringList(10, "Back in Black") + QStringList{""});
    QCOMPARE(f.column(6), QStringList{""} + QStringList(10, year) + QStringList{""});

    // Sizing after the titles is on by default: widest text plus "xx".
    const Table& table = f.project.table();
    // The longest title, number ten, has 35 characters: 7 * 35 + 14 = 259 pixels, where 14 is the
    // width of "xx". For the artist column the header may be wider than the five characters of
    // "AC/DC", so the larger of the two counts.
    QCOMPARE(table.columnWidth(4), 7 * int(kTitles[9].size()) + 14);
    QCOMPARE(table.columnWidth(3), 7 * int(qMax(table.cell(3, 0).size(), 5)) + 14);
    QVERIFY(f.changes.size() >= 3); // rows, match, titles
}

// A real entry read at level 6: its DYEAR goes into every track row.
void TestReadMusicCdWindow::realEntryFillsTheYear()
{
    // A second image with a name of its own takes the place of the disc set in init(). It has to
    // be set before the Fixture is built.
    useDisc(WriteCueImage(m_folder.path(), kElementalTracks, "AUDIO", QStringLiteral("elemental")));
    CddbTestServer server;
    server.addEntry(elementalEntry());
    server.maxLevel = 6;
    useServer(QStringLiteral("127.0.0.1"), server.port(), 60);
    Fixture f;
    f.read();
    QTRY_VERIFY_WITH_TIMEOUT(!f.window.isReading() && !f.window.client().isActive(), kWaitMs);

    // Index 2 is the third command, after the greeting and proto. value() returns an empty string
    // when the list is shorter, so a broken conversation fails the comparison instead of stopping
    // the program.
    QCOMPARE(server.received.value(2), QStringLiteral("cddb query 8309a80a 10 0150 15094 33264 "
                                                      "56071 65515 80900 104437 129474 143140 "
                                                      "174593 2474"));
    QCOMPARE(f.window.Edit3->text(), QStringLiteral("Finished!"));
    QCOMPARE(f.column(3), QStringList{""} + QStringList(10, "Loreena McKennitt") + QStringList{""});
    QCOMPARE(f.column(4).mid(1, 3),
             (QStringList{"Blacksmith", "She Moved Through The Fair", "Stolen Child"}));
    // Track 10 is the data track of the disc, and it gets its row and title like the others.
    QCOMPARE(f.column(4).value(10), QStringLiteral("Enhanced CD Data"));
    QCOMPARE(f.column(5).value(1), QStringLiteral("Elemental (Limited Edition with Bonus DVD)"));
    QCOMPARE(f.column(6), QStringList{""} + QStringList(10, "2004") + QStringList{""});
}

void TestReadMusicCdWindow::failureReplies_data()
{
    // command names the step whose normal reply is replaced by reply; the other steps are answered
    // as usual. matched tells whether the query had succeeded by then, which holds only for
    // failures at read: artist and album come from the match itself, before the entry is read.
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("matched");

    QTest::newRow("202 no match") << QByteArray("query") << QByteArray("202 No match.\r\n")
                                  << "Could not find any info about the CD!" << false;
    QTest::newRow("211 with an empty list")
        << QByteArray("query")
        << QByteArray("211 Found inexact matches, list follows (until terminating `.')\r\n.\r\n")
        << "Could not find the information!" << false;
    QTest::newRow("402 at query") << QByteArray("query") << QByteArray("402 Server error.\r\n")
                                  << "Server error!" << false;
    QTest::newRow("417 at query") << QByteArray("query")
                                  << QByteArray("417 Access limit exceeded.\r\n")
                                  << "Access limit exceeded!" << false;
    QTest::newRow("431 at hello") << QByteArray("hello")
                                  << QByteArray("431 Handshake not successful.\r\n")
                                  << "Connection dropped by server." << false;
    QTest::newRow("409 at hello") << QByteArray("hello") << QByteArray("409 No handshake.\r\n")
                                  << "No handshake!" << false;
    QTest::newRow("401 at read") << QByteArray("read") << QByteArray("401 No such entry.\r\n")
                                 << "CDDB entry not found!" << true;
    QTest::newRow("403 at read") << QByteArray("read")
                                 << QByteArray("403 Database entry is corrupt.\r\n")
                                 << "Database entry is corupt!" << true;
}

void TestReadMusicCdWindow::failureReplies()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(bool, matched);

    CddbTestServer server;
    server.addEntry(tenTrackEntry());
    server.replies[command] = reply;
    useServer(QStringLiteral("127.0.0.1"), server.port(), 60);
    Fixture f;
    f.read();
    QTRY_VERIFY_WITH_TIMEOUT(!f.window.isReading() && !f.window.client().isActive(), kWaitMs);
    // The client can be finished before the server has taken in the last line, so the arrival of
    // quit is waited for separately.
    QTRY_COMPARE_WITH_TIMEOUT(server.received.value(server.received.size() - 1),
                              QStringLiteral("quit"), kWaitMs);

    // Exactly one message for each failure, and below exactly one quit: the error path must
    // neither report twice nor take leave twice.
    QCOMPARE(f.questions.asked, QStringList{message});
    QCOMPARE(f.window.Edit3->text(), QStringLiteral("Connection closed."));
    QCOMPARE(server.received.count(QStringLiteral("quit")), 1);
    verifyTrackRowsWithoutTitles(f, matched);
}

void TestReadMusicCdWindow::silentServerAsksToReconnect_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No ends the read") << false;
    QTest::newRow("Yes reconnects") << true;
}

void TestReadMusicCdWindow::silentServerAsksToReconnect()
{
    QFETCH(bool, yes);
    CddbTestServer server;
    server.addEntry(tenTrackEntry());
    server.silent = true;
    // One second, so the timeout question comes soon.
    useServer(QStringLiteral("127.0.0.1"), server.port(), 1);
    Fixture f;
    QString statusAtQuestion;
    // Switching silent off inside the question matters: the reconnect starts only after the
    // answer, so the second connection finds a server that replies. The status is saved here
    // because a reconnect overwrites it with later texts.
    f.questions.onConfirm = [&] {
        statusAtQuestion = f.window.Edit3->text();
        server.silent = false;
        return yes ? Questions::Answer::Yes : Questions::Answer::No;
    };
    f.read();
    QTRY_COMPARE_WITH_TIMEOUT(f.questions.asked, QStringList{kTimeoutQuestion}, kWaitMs);
    QCOMPARE(statusAtQuestion, QStringLiteral("timeout..."));
    if (!yes) {
        QVERIFY(!f.window.isReading());
        QVERIFY(!f.window.client().isActive());
        QCOMPARE(server.connections, 1);
        // Longer than the one second timeout, so a timer still running after No would ask again
        // within this wait.
        QTest::qWait(1500);
        QCOMPARE(f.questions.asked, QStringList{kTimeoutQuestion});
        verifyTrackRowsWithoutTitles(f, false);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.project.table().cell(4, 11), kTitles[9], kWaitMs);
    QCOMPARE(server.connections, 2);
    // The greeting appears twice in the list below: the first one was received but left
    // unanswered, and the new connection begins again from the greeting instead of going on where
    // the old one stopped.
    const QString hello = "cddb hello alice " + f.window.Label4->text() + " Quellary v0.8b";
    // The quit follows the titles on the wire.
    QTRY_COMPARE_WITH_TIMEOUT(
        server.received,
        (QStringList{hello, hello, "proto 6", kQueryLine, "cddb read rock 6f09a10a", "quit"}),
        kWaitMs);
    QCOMPARE(f.window.Edit3->text(), QStringLiteral("Finished!"));
}

void TestReadMusicCdWindow::refusedConnectionAndUnknownHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("status");
    QTest::newRow("refused")
        << "127.0.0.1" << QStringList{"Can not connect to the CDDB server: Connection refused."}
        << "Connection closed.";
    // The ending .invalid is reserved and never resolves, so this does not depend on the network's
    // name server knowing the host. The second message is the timer's question, which
    // HookedQuestions answers with No here.
    QTest::newRow("unknown host")
        << "cddb.invalid"
        << QStringList{"Can not get host, make sure you are connected to Internet.",
                       kTimeoutQuestion}
        << "timeout...";
}

// A refused connection is reported at once and ends the read; a host that
// does not resolve is reported at once, and the timer still asks later.
void TestReadMusicCdWindow::refusedConnectionAndUnknownHost()
{
    QFETCH(QString, host);
    QFETCH(QStringList, messages);
    QFETCH(QString, status);
    // The two seconds leave time to see the first message alone before the timer adds its
    // question. The port matters only for the refused case.
    useServer(host, portNobodyListensOn(), 2);
    Fixture f;
    f.read();
    if (messages.size() > 1) {
        QTRY_COMPARE_WITH_TIMEOUT(f.questions.asked, messages.mid(0, 1), kWaitMs);
        QVERIFY(!f.window.isReading()); // usable again at once
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.questions.asked, messages, kWaitMs);
    QCOMPARE(f.window.Edit3->text(), status);
    QVERIFY(!f.window.isReading());
    QVERIFY(!f.window.client().isActive());
    verifyTrackRowsWithoutTitles(f, false);
}

void TestReadMusicCdWindow::discProblemsLeaveTheTableAlone_data()
{
    // An empty disc keeps the good image from init(), so only the user name is at fault. "data"
    // has an image with a data track written, and another name is a file that does not exist. An
    // empty message means that only the number of messages is checked, not the wording.
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing disc") << "missing.cue"
                                  << "alice"
                                  << "There is no CD drive or CD image at \"%1\".";
    QTest::newRow("not an audio disc") << "data"
                                       << "alice"
                                       << "The disc is not an audio CD.";
    QTest::newRow("user name left as User") << ""
                                            << "User"
                                            << "You must enter a username!";
    QTest::newRow("control character in the user name") << ""
                                                        << "ali\tce"
                                                        << "";
}

void TestReadMusicCdWindow::discProblemsLeaveTheTableAlone()
{
    QFETCH(QString, disc);
    QFETCH(QString, userName);
    QFETCH(QString, message);
    CddbTestServer server;
    useServer(QStringLiteral("127.0.0.1"), server.port(), 60);
    if (disc == "data")
        useDisc(WriteCueImage(m_folder.path(), kTenTracks, "MODE1/2352", "data"));
    else if (!disc.isEmpty())
        useDisc(m_folder.filePath(disc));
    Fixture f;
    f.window.Edit1->setText(userName);
    // Makes sure the field kept the text as it is, tab included. Otherwise the read would be
    // tested with a different name.
    QCOMPARE(f.window.Edit1->text(), userName);
    f.read();

    // No wait is needed: these checks happen within the click, before any connection is tried.
    QCOMPARE(f.questions.asked.size(), 1);
    if (!message.isEmpty())
        QCOMPARE(f.questions.asked.front(),
                 message.contains("%1") ? message.arg(m_folder.filePath(disc)) : message);
    QVERIFY(!f.window.isReading());
    // The header and the one empty row of a new project. Unlike a failure at the server, which
    // leaves the track rows in place, these cases must end before the table is touched.
    QCOMPARE(f.project.table().rowCount(), 2);
    QVERIFY(!f.project.isModified());
    QVERIFY(f.changes.isEmpty());
    // Gives a connection started by mistake the time to reach the server, so that the count of 0
    // means something.
    QTest::qWait(200);
    QCOMPARE(server.connections, 0);
}

// Close or Esc while the server is being talked to: the window closes and
// no message ever follows.
void TestReadMusicCdWindow::closeDuringTheConversationStopsEverything_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Close") << false;
    QTest::newRow("Esc") << true;
}

void TestReadMusicCdWindow::closeDuringTheConversationStopsEverything()
{
    QFETCH(bool, byEsc);
    CddbTestServer server;
    server.silent = true;
    useServer(QStringLiteral("127.0.0.1"), server.port(), 1);
    Fixture f;
    f.read();
    // Waits until the greeting has arrived, so that the window is closed in the middle of the
    // conversation and not before it began.
    QTRY_COMPARE_WITH_TIMEOUT(server.received.size(), 1, kWaitMs);
    QVERIFY(f.window.Button2->isEnabled());
    if (byEsc) {
        QWidget* focus = QApplication::focusWidget();
        // The key goes to the widget that has the focus, as it would for a user, so that widget
        // could swallow it. Where no widget of this window has the focus, the window itself gets
        // the key.
        QTest::keyClick(focus && f.window.isAncestorOf(focus) ? focus : &f.window, Qt::Key_Escape);
    } else {
        f.window.Button2->click();
    }

    QVERIFY(!f.window.isVisible());
    QVERIFY(!f.window.client().isActive());
    QCOMPARE(f.window.Edit3->text(), QString());
    // Twice the reply timeout: a timer that outlived the window would ask its question within this
    // time.
    QTest::qWait(2000);
    QVERIFY(f.questions.asked.isEmpty());
    // Still only the greeting: closing drops the connection without sending quit. The track rows
    // written at the start of the read stay in the table.
    QCOMPARE(server.received.size(), 1);
    verifyTrackRowsWithoutTitles(f, false);
}

void TestReadMusicCdWindow::userNameIsStoredAtClose()
{
    {
        // The inner block destroys this first window before the stored name is checked, so the
        // second Fixture can get "bob" only from the settings.
        Fixture f;
        QCOMPARE(f.window.Edit1->text(), QStringLiteral("alice"));
        f.window.Edit1->setText(QStringLiteral("bob"));
        f.window.Button2->click();
    }
    QCOMPARE(SettingsStore().ReadValue(kPropertiesSection, QStringLiteral("Edit1_Text"), {}),
             QStringLiteral("bob"));
    Fixture again;
    QCOMPARE(again.window.Edit1->text(), QStringLiteral("bob"));
}

// Design texts are translated at creation; a key the language file lacks
// shows empty. Texts of a read are looked up when they are shown.
void TestReadMusicCdWindow::textsFollowTheLanguage()
{
    ScriptedQuestions questions;
    TextLookup texts;
    // Must come before the window, whose labels are translated while it is created. Fixture builds
    // texts and window together and leaves no room for this step, so the parts are set up by hand
    // here.
    GermanTranslation german(texts, "Read Music CD=Musik-CD lesen\r\n"
                                    "Close=Schliessen\r\nRead=Lesen\r\nHelp=Hilfe\r\n"
                                    "Status=Zustand\r\nUsername=Benutzer\r\n"
                                    "Thanks to CDDB for the Service.=Danke an CDDB.\r\n"
                                    "You must enter a username!=Bitte einen Namen eingeben!\r\n");
    Project project{questions, texts};
    TReadMusicCD window{project, [] { return Table::TextWidth(sevenPerCharacter); }};
    QCOMPARE(window.windowTitle(), QStringLiteral("Musik-CD lesen"));
    QCOMPARE(window.Button2->text(), QStringLiteral("Schliessen"));
    QCOMPARE(window.Button4->text(), QStringLiteral("Lesen"));
    QCOMPARE(window.Button3->text(), QStringLiteral("Hilfe"));
    const auto label = [&window](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    // The key in the language file is "Username" without a colon; the window adds the colon after
    // the lookup. The same goes for "Status" below.
    QCOMPARE(label("Label1"), QStringLiteral("Benutzer:"));
    QCOMPARE(label("Label5"), QStringLiteral("Zustand:"));
    QCOMPARE(label("Label3"), QStringLiteral("Danke an CDDB."));
    QCOMPARE(label("Label2"), // missing: English
             QStringLiteral("You must enter a username before using the CDDB Database!"));

    // "User" is refused as a name, which brings up a message without disc or server. Its German
    // text shows that messages go through the lookup as well.
    window.Edit1->setText(QStringLiteral("User"));
    window.Button4->click();
    QCOMPARE(questions.asked, QStringList{"Bitte einen Namen eingeben!"});
}

void TestReadMusicCdWindow::choiceAmongThreeMatches_data()
{
    // The index into the offered list, counted from 0, so 1 is the second match; -1 stands for
    // Cancel.
    QTest::addColumn<int>("answer");
    QTest::newRow("the second") << 1;
    QTest::newRow("Cancel") << -1;
}

// Three inexact matches, each an entry of its own: the user's pick is read
// into the table; Cancel quits and leaves the track rows as they were.
void TestReadMusicCdWindow::choiceAmongThreeMatches()
{
    QFETCH(int, answer);
    CddbTestServer server;
    const QList<QByteArray> ids = {"6f09a10a", "6f09a10b", "6f09a10c"};
    const QList<QByteArray> categories = {"rock", "misc", "blues"};
    QByteArray list = "211 Found inexact matches, list follows (until terminating `.')\r\n";
    // Every field carries the number of its match, so a mix-up shows in the table. For m = 1 the
    // entry is misc 6f09a10b, "Band 2 / Album 2", year 2002, with TTITLE0 "Song 2.1" up to TTITLE9
    // "Song 2.10".
    for (int m = 0; m < 3; ++m) {
        const QByteArray n = QByteArray::number(m + 1);
        CddbTestServer::Entry entry{
            categories[m],
            ids[m],
            "Band " + n + " / Album " + n,
            {"# xmcd", "DISCID=" + ids[m], "DTITLE=Band " + n + " / Album " + n, "DYEAR=200" + n}};
        for (int t = 0; t < 10; ++t)
            entry.lines << "TTITLE" + QByteArray::number(t) + "=Song " + n + "." +
                               QByteArray::number(t + 1);
        server.addEntry(entry);
        list += categories[m] + " " + ids[m] + " " + entry.title + "\r\n";
    }
    // Only the reply to the query is replaced, and the single dot ends its list. The read that
    // follows is served from the entries added above, so category and ID must agree in both
    // places.
    server.replies["query"] = list + ".\r\n";
    useServer(QStringLiteral("127.0.0.1"), server.port(), 60);
    Fixture f;
    // Has to be queued before the click, as the choice is asked in the middle of the read.
    f.questions.choiceAnswers << answer;
    f.read();
    QTRY_VERIFY_WITH_TIMEOUT(!f.window.isReading() && !f.window.client().isActive(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(server.received.value(server.received.size() - 1),
                              QStringLiteral("quit"), kWaitMs);

    // One choice was offered, with the list lines unchanged and in the server's order, without the
    // 211 line and the closing dot.
    QCOMPARE(f.questions.choiceItems, (QList<QStringList>{{"rock 6f09a10a Band 1 / Album 1",
                                                           "misc 6f09a10b Band 2 / Album 2",
                                                           "blues 6f09a10c Band 3 / Album 3"}}));
    if (answer < 0) {
        QVERIFY(!server.received.join('\n').contains("cddb read"));
        QCOMPARE(f.window.Edit3->text(), QStringLiteral("Connection closed."));
        QCOMPARE(f.questions.asked.size(), 1); // the choice, and no box after it
        verifyTrackRowsWithoutTitles(f, false);
        QCOMPARE(f.column(6), QStringList(12));
        return;
    }
    // Category and ID must be those of the picked match, not the ID sent in the query, which is
    // that of the first match.
    QVERIFY(server.received.contains(QStringLiteral("cddb read misc 6f09a10b")));
    QTRY_COMPARE_WITH_TIMEOUT(f.project.table().cell(4, 11), QStringLiteral("Song 2.10"), kWaitMs);
    QCOMPARE(f.project.table().cell(4, 2), QStringLiteral("Song 2.1"));
    QCOMPARE(f.project.table().cell(3, 5), QStringLiteral("Band 2"));
    QCOMPARE(f.project.table().cell(5, 5), QStringLiteral("Album 2"));
    QCOMPARE(f.project.table().cell(6, 7), QStringLiteral("2002"));
}

void TestReadMusicCdWindow::connectionTest_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::newRow("local server") << true;
    QTest::newRow("closed port") << false;
}

// Test connection greets and quits, and shows the banner or why it failed;
// host and port come from the window's settings area.
void TestReadMusicCdWindow::connectionTest()
{
    QFETCH(bool, serverUp);
    CddbTestServer server;
    Fixture f;
    f.window.SettingsButton->click();
    QVERIFY(f.window.SettingsArea->isVisible());
    f.window.HostEdit->setText(QStringLiteral("127.0.0.1"));
    // The value goes into the settings as soon as it is set, without closing the window; the next
    // check relies on it.
    f.window.PortBox->setValue(serverUp ? server.port() : portNobodyListensOn());
    QCOMPARE(SettingsStore().ReadValue(kPropertiesSection, QStringLiteral("CddbPort"), {}),
             QString::number(f.window.PortBox->value()));
    // Created before the click, so that a result that comes at once is counted too.
    QSignalSpy finished(&f.window.connectionTest(), &CddbConnectionTest::finished);
    f.window.TestButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
    if (serverUp) {
        QCOMPARE(f.window.TestResult->text(), "The server answers: " + QString(server.banner));
        // Greeting and quit only: the test sends no proto and no query. The wait is for quit,
        // which may arrive after the result is shown.
        QTRY_COMPARE_WITH_TIMEOUT(server.received.size(), 2, kWaitMs);
        QVERIFY(server.received[0].startsWith("cddb hello alice 127.0.0.1 Quellary v0.8b"));
        QCOMPARE(server.received[1], QStringLiteral("quit"));
    } else {
        // This text has no full stop at the end, while the message box of a refused read has one.
        QCOMPARE(f.window.TestResult->text(),
                 QStringLiteral("Can not connect to the CDDB server: Connection refused"));
    }
    QVERIFY(f.questions.asked.isEmpty());
    QCOMPARE(f.project.table().rowCount(), 2); // nothing read
}

// Creates the QApplication that the widgets need and runs the tests. The moc file has to be
// included after the class because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(TestReadMusicCdWindow)
#include "tst_read_music_cd_window.moc"
