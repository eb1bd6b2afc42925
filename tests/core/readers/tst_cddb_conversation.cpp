/*
 * Checks the CDDB client logic without a socket or a timer: the tests hand server lines to a
 * `CddbConversation` and compare the events it returns, turned into short texts such as "send
 * proto 6" or "close". A conversation has to be started, then told it is connected, and after that
 * takes one reply line at a time; which answer a code gets depends on the command sent last. The
 * helpers at the top bring a fresh conversation to a wanted command, so that a test can begin at
 * the reply it is about. Rows from the `_data` functions supply replies and the exact event order
 * expected. The line splitter, which works on raw bytes before the conversation sees them, is
 * tested on its own.
 */
#include "common/cddb_event_text.h"
#include "common/language_fixture.h"
#include "core/app/user_error.h"
#include "core/readers/cddb_conversation.h"
#include "core/readers/cddb_line_splitter.h"

#include <QtTest>

namespace {

// Name, query line and disc id. The query line is sent word for word after the greeting, and the
// disc id stands in when the server's match names none. `texts` keeps its default here, so
// messages come out in English; a test that needs a translation changes a copy.
const CddbRequest kRequest{QStringLiteral("alice"),
                           QStringLiteral("cddb query 0c01ac02 2 0150 14290 428"),
                           QStringLiteral("0c01ac02")};

// Comparing texts instead of event objects lets an expected list be written inline and shows
// readable differences when a test fails.
QStringList render(const CddbEvents& events)
{
    return CddbEventTexts(events);
}

// Goes straight to `receiveLine`, past the splitter, so lines come without their line end and may
// even hold a stray CR or LF. A line without events adds nothing, so the joined result does not
// tell which line caused which event; a test that cares feeds the lines in separate calls.
QStringList feed(CddbConversation& c, const QList<QByteArray>& lines)
{
    QStringList texts;
    for (const QByteArray& line : lines)
        texts << render(c.receiveLine(line));
    return texts;
}

// The three lines answer the connect (banner), the hello and the proto command, in that order. The
// last one makes the conversation send its query, so on return it waits for the query reply. The
// events are dropped here; `wholeConversation` checks them. The three lines count toward the line
// and byte limits.
void connectAndGreet(CddbConversation& c)
{
    c.start();
    c.connected(QStringLiteral("192.0.2.7"));
    feed(c, {"201 cddb.example CDDBP server v1.5.2PL0 ready at Sat Jan  1 00:00:00 2000",
             "200 Hello and welcome alice@192.0.2.7 running Quellary v0.8b.",
             "201 OK, CDDB protocol level now: 6"});
}

// The conversation of a read at the point where the given command was sent last.
void advanceTo(CddbConversation& c, CddbConversation::Command command)
{
    // Hello goes out as soon as the connection is up, before the banner has arrived, so this state
    // still expects the banner or an error in its place.
    if (command == CddbConversation::Command::Hello) {
        c.start();
        c.connected(QStringLiteral("192.0.2.7"));
        return;
    }
    // Query needs no step of its own, since the proto reply already triggers it. Read needs one
    // more: an exact match, which is answered with the read command.
    connectAndGreet(c);
    if (command == CddbConversation::Command::Read)
        feed(c, {"200 rock 0c01ac02 AC/DC / Back in Black"});
}

// Feed this after the TTITLE lines. The first four lines add nothing to the titles; the lone "."
// ends the entry and brings the closing events.
const QList<QByteArray> kEntryEnd = {"EXTD=", "EXTT0=", "EXTT1=", "PLAYORDER=", "."};

// The titles the entry's "." brings.
QString titlesAtEntryEnd(CddbConversation& c)
{
    // The "." yields several events, of which the filter keeps the titles text. `value(0)` gives
    // an empty string when there is none, so the caller's comparison fails instead of the index
    // going out of range.
    return feed(c, kEntryEnd).filter(QRegularExpression("^titles ")).value(0);
}

// The expected end without a quit: the connection is closed at once and the error comes last. The
// order is part of the check, as whole lists are compared. Compare `failureReplies`, where a quit
// is sent first and the message is an "info".
QStringList endedWithError(const QString& message)
{
    return {"stop timer", "close", "status Connection closed.", "enable", "error " + message};
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like another plus `_data` fills the
// rows for it. A new test has to be declared here to run.
class TestCddbConversation : public QObject
{
    Q_OBJECT
private slots:
    void splitterGivesLinesWhateverThePieces_data();
    void splitterGivesLinesWhateverThePieces();
    void splitterCutsOverlongLines();
    void wholeConversation();
    void failureReplies_data();
    void failureReplies();
    void serverErrorsEndTheReadAtOnce_data();
    void serverErrorsEndTheReadAtOnce();
    void connectionLost();
    void matchLists_data();
    void matchLists();
    void choosingAmongMatches();
    void protocolLevelRefused_data();
    void protocolLevelRefused();
    void bannerWithCode200IsNoMatch();
    void exactMatchTitle_data();
    void exactMatchTitle();
    void songTitles_data();
    void songTitles();
    void encodings_data();
    void encodings();
    void serverCannotMakeUsHoldUnboundedData();
    void timeoutAndReconnect();
    void socketAndLookupFailures();
    void userName_data();
    void userName();
    void textsFollowTheTranslation();
};

void TestCddbConversation::splitterGivesLinesWhateverThePieces_data()
{
    // The stream in the test is 55 bytes long. Pieces of one byte part each CR from its LF, and
    // pieces of three do so at offsets 20 and 21, after "200 Hello". Pieces of 40 end just after
    // "TTITLE0=", in the middle of a line, and 1000 takes the stream in one call.
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("one byte") << 1;
    QTest::newRow("three bytes") << 3;
    QTest::newRow("a line and a half") << 40;
    QTest::newRow("all at once") << 1000;
}

void TestCddbConversation::splitterGivesLinesWhateverThePieces()
{
    QFETCH(int, pieceSize);
    // Mixes the cases that must come out the same for each piece size: CR LF and a bare LF both
    // end a line, an empty line is kept, a CR inside a line stays in it, and the last text has no
    // line end yet.
    const QByteArray stream = "201 ready\r\n200 Hello\r\n\r\nLF only\nTTITLE0=a\rb\r\n.\r\n230 bye";
    CddbLineSplitter splitter;
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < stream.size(); at += pieceSize)
        lines += splitter.feed(QByteArrayView(stream).sliced(at).first(
            std::min<qsizetype>(pieceSize, stream.size() - at)));
    QCOMPARE(lines,
             (QList<QByteArray>{"201 ready", "200 Hello", "", "LF only", "TTITLE0=a\rb", "."}));
    // Text without a line end is not given out as a line but held until asked for. Taking it
    // empties the store, hence the empty second answer.
    QCOMPARE(splitter.takeUnfinished(), QByteArray("230 bye"));
    QCOMPARE(splitter.takeUnfinished(), QByteArray());
}

void TestCddbConversation::splitterCutsOverlongLines()
{
    CddbLineSplitter splitter;
    // With a limit of 4096, the first feed stores 4095 bytes and leaves room for one. Of the 12288
    // that follow, one 'b' is kept and 12287 are dropped; "bbb\r" adds 4, so 12291 bytes are
    // reported as cut. No line comes out before the LF arrives, and the line after it is whole
    // again.
    const int limit = CddbLineSplitter::kMaxLineBytes;
    QVERIFY(splitter.feed(QByteArray(limit - 1, 'a')).isEmpty());
    QVERIFY(splitter.feed(QByteArray(limit * 3, 'b')).isEmpty());
    const QList<QByteArray> lines = splitter.feed("bbb\r\nnext\n");
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QByteArray(limit - 1, 'a') + 'b');
    QCOMPARE(lines[1], QByteArray("next"));
    // The server sent them, so they count toward what it may send.
    QCOMPARE(splitter.takeCutBytes(), (limit * 3 - 1) + 4); // "bbb\r" too
    // Reading the count resets it, so bytes cut once cannot be charged twice.
    QCOMPARE(splitter.takeCutBytes(), 0);
}

// The normal course from start to goodbye, with the events of each step compared exactly. Other
// tests skip over these steps with the helpers and rely on this one to pin them down.
void TestCddbConversation::wholeConversation()
{
    CddbConversation c(kRequest);
    QCOMPARE(render(c.start()), QStringList{"status Connecting to server..."});
    // A line that comes before the connection is reported is dropped. It does not pass for the
    // banner either: the real banner is still awaited below.
    QCOMPARE(feed(c, {"201 too early"}), QStringList());
    QCOMPARE(render(c.connected(QStringLiteral("192.0.2.7"))),
             (QStringList{"status Connected, sending data...",
                          "send cddb hello alice 192.0.2.7 Quellary v0.8b"}));
    QCOMPARE(c.lastCommand(), CddbConversation::Command::Hello);
    // The banner causes no event, because hello was sent on connecting. Only the next line is
    // taken as the answer to hello.
    QCOMPARE(feed(c, {"201 cddb.example CDDBP server v1.5.2PL0 ready at now"}), QStringList());
    QCOMPARE(feed(c, {"200 Hello and welcome alice@192.0.2.7 running Quellary v0.8b."}),
             QStringList{"send proto 6"});
    QCOMPARE(c.lastCommand(), CddbConversation::Command::Proto);
    QCOMPARE(feed(c, {"201 OK, CDDB protocol level now: 6"}),
             QStringList{"send cddb query 0c01ac02 2 0150 14290 428"});
    // The match event carries artist and album split at " / ", while the category and disc id of
    // the reply go into the read command.
    QCOMPARE(feed(c, {"200 rock 0c01ac02 AC/DC / Back in Black"}),
             (QStringList{"status Getting data...", "match AC/DC|Back in Black",
                          "send cddb read rock 0c01ac02"}));
    // Entry lines that look like replies are entry lines all the same.
    QCOMPARE(feed(c, {"210 rock 0c01ac02 CD database entry follows (until terminating `.')",
                      "# xmcd", "DISCID=0c01ac02", "DTITLE=AC/DC / Back in Black", "DYEAR=1980",
                      "TTITLE0=Hells Bells", "TTITLE1=Shoot to ", "TTITLE1=Thrill",
                      "211 not a reply", "23 neither"}),
             QStringList());
    // The titles are written at the entry's end, whatever comes of the quit.
    QCOMPARE(feed(c, kEntryEnd),
             (QStringList{"stop timer", "status Finished!", "enable",
                          "titles Hells Bells|Shoot to Thrill year 1980", "send quit"}));
    // The goodbye only closes the connection here, since the titles have been delivered. On the
    // failure paths it also brings an empty "titles " event.
    QCOMPARE(feed(c, {"230 cddb.example Closing connection.  Goodbye."}), QStringList{"close"});
    QVERIFY(c.isOver());
    // Once the conversation is over, further lines have no effect, so the connection is not closed
    // twice.
    QCOMPARE(feed(c, {"230 again"}), QStringList());
}

// `after` is the command that the reply answers. It belongs to the row because a code is judged by
// the command before it: 402 gives a message after hello and after read, and 409 after each of
// hello, query and read.
void TestCddbConversation::failureReplies_data()
{
    using Command = CddbConversation::Command;
    QTest::addColumn<Command>("after");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");

    QTest::newRow("hello 431") << Command::Hello << QByteArray("431 Handshake not successful")
                               << "Connection dropped by server.";
    QTest::newRow("hello 409") << Command::Hello << QByteArray("409 No handshake")
                               << "No handshake!";
    QTest::newRow("hello 402") << Command::Hello << QByteArray("402 Already shook hands")
                               << "Server error!";
    QTest::newRow("query 202") << Command::Query << QByteArray("202 No match for disc ID")
                               << "Could not find any info about the CD!";
    QTest::newRow("query 403") << Command::Query << QByteArray("403 Database entry is corrupt")
                               << "Database entry is corupt!";
    QTest::newRow("query 409") << Command::Query << QByteArray("409 No handshake")
                               << "No handshake!";
    QTest::newRow("query 417") << Command::Query << QByteArray("417 Access limit exceeded")
                               << "Access limit exceeded!";
    QTest::newRow("query 431") << Command::Query << QByteArray("431 Bye")
                               << "Connection dropped by server.";
    // A 200 reply promises a category to read from. With nothing behind the code no read command
    // can be built, so it counts as a corrupt entry.
    QTest::newRow("query without category")
        << Command::Query << QByteArray("200 ") << "Database entry is corupt!";
    QTest::newRow("read 401") << Command::Read << QByteArray("401 rock 0c01ac02 No such CD entry")
                              << "CDDB entry not found!";
    QTest::newRow("read 402") << Command::Read << QByteArray("402 Server error") << "Server error!";
    QTest::newRow("read 403") << Command::Read << QByteArray("403 Database entry is corrupt")
                              << "Database entry is corupt!";
    QTest::newRow("read 409") << Command::Read << QByteArray("409 No handshake") << "No handshake!";
}

// These failures leave the connection usable, so the conversation says quit and then waits for the
// goodbye. The user gets the message at once, without waiting for it.
void TestCddbConversation::failureReplies()
{
    QFETCH(CddbConversation::Command, after);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);

    CddbConversation c(kRequest);
    advanceTo(c, after);
    QCOMPARE(feed(c, {reply}), (QStringList{"send quit", "status Connection closed.", "stop timer",
                                            "enable", "info " + message}));
    QCOMPARE(c.lastCommand(), CddbConversation::Command::Quit);
    // Only the quit reply counts now; it closes and brings no titles.
    QCOMPARE(feed(c, {"402 late", "200 late"}), QStringList());
    // The empty titles event comes with the close, so the receiver hears of an end even though no
    // entry was read.
    QCOMPARE(feed(c, {"230 Goodbye"}), (QStringList{"close", "titles "}));
}

// Two kinds of reply end the read without a quit: 5xx errors, and matches whose category or disc
// id cannot be put into a command. The server's line is quoted in the message. A 5xx reply to
// proto is not among them; see `protocolLevelRefused`.
void TestCddbConversation::serverErrorsEndTheReadAtOnce_data()
{
    using Command = CddbConversation::Command;
    QTest::addColumn<Command>("after");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");

    const QString error = QStringLiteral("The CDDB server reported an error: ");
    const QString unusable = QStringLiteral("The CDDB server sent a reply that cannot be used: ");
    QTest::newRow("500 to hello") << Command::Hello << QByteArray("500 Command syntax error.")
                                  << error + "500 Command syntax error.";
    // The message ends in one full stop: this reply has none and gets it added, while the one
    // above brings its own and is not given a second.
    QTest::newRow("530 to query") << Command::Query << QByteArray("530 Server error, closing")
                                  << error + "530 Server error, closing.";
    // A CR left at the end of the line is dropped before quoting, so it does not show up as a
    // blank before the full stop.
    QTest::newRow("500 to read") << Command::Read << QByteArray("500 Unrecognized command\r")
                                 << error + "500 Unrecognized command.";
    // A CR in the category would end our read command early and make the
    // rest of the reply our next command.
    QTest::newRow("CR in category") << Command::Query << QByteArray("200 rock\rquit 12345678 A / B")
                                    << unusable + "200 rock quit 12345678 A / B.";
    // The splitter would have ended the line at this LF. Handing it over directly shows that the
    // conversation checks the id itself and does not depend on its caller for that. In the quoted
    // text the LF becomes a blank.
    QTest::newRow("LF in disc id") << Command::Query << QByteArray("200 rock 1234\nquit A / B")
                                   << unusable + "200 rock 1234 quit A / B.";
}

void TestCddbConversation::serverErrorsEndTheReadAtOnce()
{
    QFETCH(CddbConversation::Command, after);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    CddbConversation c(kRequest);
    advanceTo(c, after);
    // Nothing is sent any more, so no goodbye is awaited and the conversation is over within this
    // one call.
    QCOMPARE(feed(c, {reply}), endedWithError(message));
    QVERIFY(c.isOver());
    QCOMPARE(feed(c, {"230 bye"}), QStringList());
}

// Refused, reset or closed: said at once. After the quit it is the normal
// end, and the titles of the entry are written already.
void TestCddbConversation::connectionLost()
{
    // Lost before `connected` was called: the message speaks of connecting, not of a lost
    // connection. The second report yields nothing, so the user sees one error.
    CddbConversation refused(kRequest);
    refused.start();
    QCOMPARE(render(refused.connectionLost(QStringLiteral("Connection refused"))),
             endedWithError("Can not connect to the CDDB server: Connection refused."));
    QCOMPARE(render(refused.connectionLost(QStringLiteral("again"))), QStringList());

    // The read command is out but no entry has ended, so the loss is an error. The reason is set
    // into the sentence and a full stop added.
    CddbConversation closed(kRequest);
    advanceTo(closed, CddbConversation::Command::Read);
    QCOMPARE(render(closed.connectionLost(QStringLiteral("The remote host closed the connection"))),
             endedWithError("The connection to the CDDB server was lost: The remote host closed "
                            "the connection."));

    // The "." has delivered the titles and sent the quit. From then on a closed connection serves
    // as the goodbye: it yields a plain "close", with no error.
    CddbConversation noQuitReply(kRequest);
    advanceTo(noQuitReply, CddbConversation::Command::Read);
    feed(noQuitReply, {"210 rock 0c01ac02 CD database entry follows", "TTITLE0=Hells Bells"});
    QCOMPARE(titlesAtEntryEnd(noQuitReply), QStringLiteral("titles Hells Bells"));
    QCOMPARE(render(noQuitReply.connectionLost(QStringLiteral("closed"))), QStringList{"close"});
    QVERIFY(noQuitReply.isOver());

    // After a failure the quit is pending too, and the loss gives what a 230 reply would: close,
    // plus the empty titles event.
    CddbConversation noMatch(kRequest);
    advanceTo(noMatch, CddbConversation::Command::Query);
    feed(noMatch, {"202 No match"});
    QCOMPARE(render(noMatch.connectionLost(QStringLiteral("closed"))),
             (QStringList{"close", "titles "}));
}

// A list of matches: none ends the read as the inexact reply always did,
// one is read at once, several are the user's to choose from.
void TestCddbConversation::matchLists_data()
{
    // `list` is the whole reply, from the code line to the ".", and `events` what it brings in
    // total. The number of entries decides the outcome; 210 and 211 take the same path.
    QTest::addColumn<QList<QByteArray>>("list");
    QTest::addColumn<QStringList>("events");
    const QByteArray inexact = "211 Found inexact matches, list follows (until terminating `.')";
    const QByteArray exact = "210 Found exact matches, list follows (until terminating `.')";
    QTest::newRow("211, none") << QList<QByteArray>{inexact, "."}
                               << QStringList{"send quit", "status Connection closed.",
                                              "stop timer", "enable",
                                              "info Could not find the information!"};
    // A single entry is read without asking, even when the server calls it inexact.
    QTest::newRow("211, one") << QList<QByteArray>{inexact, "misc 0c01ac03 AC/DC / Live", "."}
                              << QStringList{"status Getting data...", "match AC/DC|Live",
                                             "send cddb read misc 0c01ac03"};
    // The timer is stopped, as the user may take any time to choose and that must not count as a
    // server timeout. The doubled backslash puts the two characters \t into the line; they are
    // shown as one blank.
    QTest::newRow("210, three")
        << QList<QByteArray>{exact, "rock 0c01ac02 AC/DC / Back in Black",
                             "misc 0c01ac02 AC/DC / Back in Black (Remaster)",
                             "blues 0c01ac02 Tribute\\tBand / Black", "."}
        << QStringList{"stop timer",
                       "choose rock 0c01ac02 AC/DC / Back in Black|misc 0c01ac02 AC/DC / Back "
                       "in Black (Remaster)|blues 0c01ac02 Tribute Band / Black"};
}

void TestCddbConversation::matchLists()
{
    QFETCH(QList<QByteArray>, list);
    QFETCH(QStringList, events);
    CddbConversation c(kRequest);
    advanceTo(c, CddbConversation::Command::Query);
    QStringList said;
    for (const QByteArray& line : list)
        said << feed(c, {line});
    QCOMPARE(said, events);
}

// The second of three picked: its category and id are read. Cancel quits
// without a box; the table keeps what it had.
void TestCddbConversation::choosingAmongMatches()
{
    const QList<QByteArray> list = {"211 Found inexact matches", "rock 0c01ac02 A / One",
                                    "misc 0c01ac09 B / Two", "jazz 0c01ac07 C / Three", "."};
    // The choice is an index from 0 into the list as the server sent it: 1 picks "misc 0c01ac09 B
    // / Two", not the rock entry before it.
    CddbConversation picked(kRequest);
    advanceTo(picked, CddbConversation::Command::Query);
    // The "." is held back and fed alone, because its events are needed as objects: the rendered
    // "choose" text lists the matches but leaves out the heading checked below.
    feed(picked, list.mid(0, 4));
    // The chooser says that these are near matches only.
    const CddbEvents asked = picked.receiveLine(".");
    const auto choose = std::find_if(asked.begin(), asked.end(), [](const CddbEvent& e) {
        return e.kind == CddbEvent::Kind::ChooseMatch;
    });
    // A failed `QVERIFY` leaves the test function, so the iterator is not dereferenced when the
    // event is absent.
    QVERIFY(choose != asked.end());
    QCOMPARE(choose->text, QStringLiteral("The server found several possible entries for this CD "
                                          "(no exact match):"));
    QCOMPARE(render(picked.matchChosen(1)), (QStringList{"status Getting data...", "match B|Two",
                                                         "send cddb read misc 0c01ac09"}));
    QCOMPARE(render(picked.matchChosen(0)), QStringList()); // asked once, answered once

    CddbConversation cancelled(kRequest);
    advanceTo(cancelled, CddbConversation::Command::Query);
    feed(cancelled, list);
    // Any failure would end this list with an "info" event. A cancel has none, since the user
    // knows what happened; the rest of the ending is the same.
    QCOMPARE(render(cancelled.matchChosen(-1)),
             (QStringList{"send quit", "status Connection closed.", "stop timer", "enable"}));
    QCOMPARE(feed(cancelled, {"230 Goodbye"}), (QStringList{"close", "titles "}));
}

// A server that refuses level 6, or knows no "proto", is asked the query
// at its own level; an entry without DYEAR leaves the year out.
void TestCddbConversation::protocolLevelRefused_data()
{
    // Three different refusals that must have the same result. Elsewhere in the conversation a 500
    // ends the read at once, so the proto step needs its own handling.
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("501") << QByteArray("501 Illegal CDDB protocol level.");
    QTest::newRow("500") << QByteArray("500 Unrecognized command.");
    QTest::newRow("502") << QByteArray("502 CDDB protocol level already 6.");
}

void TestCddbConversation::protocolLevelRefused()
{
    QFETCH(QByteArray, reply);
    CddbConversation c(kRequest);
    // The helper stops at Hello because going further would answer proto with 201, and the refusal
    // has to take that place.
    advanceTo(c, CddbConversation::Command::Hello);
    QCOMPARE(feed(c, {"201 banner", "200 hello and welcome"}), QStringList{"send proto 6"});
    // The refusal brings no message and no quit: the query follows just as after an accepted
    // level.
    QCOMPARE(feed(c, {reply}), QStringList{"send cddb query 0c01ac02 2 0150 14290 428"});
    feed(c, {"200 rock 0c01ac02 AC/DC / Back in Black", "210 rock 0c01ac02 follows",
             "TTITLE0=Hells Bells"});
    QCOMPARE(titlesAtEntryEnd(c), QStringLiteral("titles Hells Bells"));
}

// A server that accepts writes greets with 200: that is no answer to the query.
void TestCddbConversation::bannerWithCode200IsNoMatch()
{
    // Both lines carry code 200, so the code alone cannot tell banner from hello reply; their
    // order does. Taking the first for the hello reply would send proto early and put each later
    // reply one command off.
    CddbConversation c(kRequest);
    advanceTo(c, CddbConversation::Command::Hello);
    QCOMPARE(feed(c, {"200 cddb.example CDDBP server v1.5.2PL0 ready at now"}), QStringList());
    QCOMPARE(feed(c, {"200 hello and welcome"}), QStringList{"send proto 6"});
}

void TestCddbConversation::exactMatchTitle_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("events");

    // Builds the three events of an accepted match. `artistAlbum` is written as artist, "|",
    // album, and `read` is the command without "send ".
    auto match = [](const char* artistAlbum, const char* read) {
        return QStringList{"status Getting data...", QStringLiteral("match ") + artistAlbum,
                           QStringLiteral("send ") + read};
    };
    QTest::newRow("artist with a slash") << QByteArray("200 rock 0c01ac02 AC/DC / Back in Black")
                                         << match("AC/DC|Back in Black", "cddb read rock 0c01ac02");
    // "A / B / C" gives artist "A" and album "B / C": later separators belong to the album.
    QTest::newRow("split at the first separator")
        << QByteArray("200 misc 12345678 A / B / C") << match("A|B / C", "cddb read misc 12345678");
    // Without " / " the artist stays empty and the whole text becomes the album, so nothing the
    // server sent is lost. A slash without blanks around it is no separator, which is also why
    // AC/DC stays whole.
    QTest::newRow("no separator: all album") << QByteArray("200 misc 12345678 Greatest Hits")
                                             << match("|Greatest Hits", "cddb read misc 12345678");
    QTest::newRow("slash without blanks") << QByteArray("200 misc 12345678 Artist/Album")
                                          << match("|Artist/Album", "cddb read misc 12345678");
    // Only the category is indispensable. The disc id missing here is taken from the request, and
    // artist and album are left empty.
    QTest::newRow("no title, no disc id: ours")
        << QByteArray("200 jazz") << match("|", "cddb read jazz 0c01ac02");
    // The escapes \t and \n and the raw bytes 0x01 and CR each become a blank, and a doubled
    // backslash becomes a single one. The literal is broken after \x01 because a hex escape
    // swallows following hex digits, and E is one.
    QTest::newRow("escapes and control characters")
        << QByteArray("200 misc 12345678 A\\tB\\\\C / D\x01"
                      "E\rF\\nG")
        << match("A B\\C|D E F G", "cddb read misc 12345678");
}

void TestCddbConversation::exactMatchTitle()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, events);
    CddbConversation c(kRequest);
    advanceTo(c, CddbConversation::Command::Query);
    QCOMPARE(feed(c, {reply}), events);
    QCOMPARE(c.lastCommand(), CddbConversation::Command::Read);
}

void TestCddbConversation::songTitles_data()
{
    QTest::addColumn<QList<QByteArray>>("entry");
    QTest::addColumn<QString>("titles");

    QTest::newRow("one per key") << QList<QByteArray>{"TTITLE0=One", "TTITLE1=Two"}
                                 << "titles One|Two";
    // The parts are joined as they are, with no blank put in: the one in "Shoot to Thrill" comes
    // from the end of the first part. Trimming the lines would give "Shoot toThrill".
    QTest::newRow("same key joins")
        << QList<QByteArray>{"TTITLE0=One", "TTITLE1=Shoot to ", "TTITLE1=Thrill", "TTITLE2=Three"}
        << "titles One|Shoot to Thrill|Three";
    QTest::newRow("two joins in a row")
        << QList<QByteArray>{"TTITLE0=a", "TTITLE0=b", "TTITLE1=c", "TTITLE1=d", "TTITLE1=e"}
        << "titles ab|cde";
    // Titles keep the order in which they arrive. The number in the key serves to tell whether a
    // line continues the title before it, not to place it.
    QTest::newRow("numbers do not count")
        << QList<QByteArray>{"TTITLE5=First", "TTITLE2=Second"} << "titles First|Second";
    // The key is matched without regard to case and the value starts after the first "=", so
    // "low=er" keeps its own. "TTITLE1" without "=" is skipped and leaves no empty title behind.
    QTest::newRow("other lines ignored")
        << QList<QByteArray>{"# xmcd",  "DTITLE=X / Y",  "ttitle0=low=er", "EXTT0=note",
                             "TTITLE1", "PLAYORDER=1,0", "TTITLE1=Two"}
        << "titles low=er|Two";
    // An empty title keeps its place; dropping it would move the later titles up by one track.
    QTest::newRow("empty title") << QList<QByteArray>{"TTITLE0=", "TTITLE1=Two"} << "titles |Two";
    // Unknown escapes such as \xe and a lone backslash at the end are kept as they stand.
    QTest::newRow("escapes") << QList<QByteArray>{"TTITLE0=a\\nb\\tc\\\\d\\xe\\"}
                             << "titles a b c\\d\\xe\\";
    QTest::newRow("escape cut between lines")
        << QList<QByteArray>{"TTITLE0=a\\", "TTITLE0=nb\\", "TTITLE0=\\c"} << "titles a b\\c";
    // Titles are not trimmed: the tab in front of "d" turns into a blank that stays. The literal
    // is broken before "c" because that is a hex digit and would join \x01.
    QTest::newRow("control characters") << QList<QByteArray>{"TTITLE0=a\rb\x01"
                                                             "c\x7F",
                                                             "TTITLE1=\td"}
                                        << "titles a b c | d";
}

void TestCddbConversation::songTitles()
{
    QFETCH(QList<QByteArray>, entry);
    QFETCH(QString, titles);
    CddbConversation c(kRequest);
    advanceTo(c, CddbConversation::Command::Read);
    // The 210 header comes first, since TTITLE lines count as entry lines only after it.
    feed(c, {"210 rock 0c01ac02 CD database entry follows"});
    feed(c, entry);
    QCOMPARE(titlesAtEntryEnd(c), titles);
}

void TestCddbConversation::encodings_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("match");
    // The same name in two encodings must give the same text. The bytes C3 B6 are valid UTF-8 for
    // "ö"; the single F6 in the next row is not, so that line is read as one byte per character.
    QTest::newRow("UTF-8") << QByteArray("200 misc 12345678 Bj\xC3\xB6rk / Homogenic")
                           << QStringLiteral("match Björk|Homogenic");
    QTest::newRow("Latin-1") << QByteArray("200 misc 12345678 Bj\xF6rk / Homogenic")
                             << QStringLiteral("match Björk|Homogenic");
    // Bytes 80 to 9F tell Windows-1252 from Latin-1: here they are curly quotes, the euro sign and
    // an ellipsis, where Latin-1 has control characters that would end up as blanks.
    QTest::newRow("Windows-1252") << QByteArray("200 misc 12345678 \x93Q\x94 / \x80 \x85")
                                  << QStringLiteral("match \u201CQ\u201D|\u20AC \u2026");
    QTest::newRow("line end CR LF")
        << QByteArray("200 misc 12345678 A / B\r") << QStringLiteral("match A|B");
}

void TestCddbConversation::encodings()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, match);
    CddbConversation c(kRequest);
    advanceTo(c, CddbConversation::Command::Query);
    // Index 1 is the match event, after the status. `value` yields an empty string if the reply
    // was refused, so the row fails cleanly.
    QCOMPARE(feed(c, {reply}).value(1), match);
}

void TestCddbConversation::serverCannotMakeUsHoldUnboundedData()
{
    // The same ending and message serve for too many lines, too many bytes and cut-off bytes. The
    // numbers come from the constants, so changing a limit does not break the test.
    const QStringList stopped{
        "stop timer", "close", "status Connection closed.", "enable",
        QStringLiteral("error The CDDB server sent more than %1 lines or %2 bytes; the read was "
                       "stopped.")
            .arg(CddbConversation::kMaxLines)
            .arg(CddbConversation::kMaxBytes)};
    auto inEntry = [](CddbConversation& c) {
        advanceTo(c, CddbConversation::Command::Read);
        feed(c, {"210 rock 0c01ac02 CD database entry follows"});
    };

    CddbConversation manyLines(kRequest);
    inEntry(manyLines);
    // The banner, hello, proto and query replies and the entry header have
    // counted already.
    for (int i = 5; i < CddbConversation::kMaxLines; ++i)
        QVERIFY(manyLines.receiveLine("EXTD=x").empty());
    // The loop has filled the count up to exactly `kMaxLines`, which is still accepted; this line
    // is the first beyond it.
    QCOMPARE(feed(manyLines, {"EXTD=x"}), stopped);
    QVERIFY(manyLines.isOver());
    QCOMPARE(feed(manyLines, {".", "230 bye"}), QStringList());

    CddbConversation manyBytes(kRequest);
    inEntry(manyBytes);
    // The longest line that is not cut. It is charged with one byte more than its size, for the
    // line end, hence the `+ 1` in the expected count below.
    const QByteArray longLine(CddbLineSplitter::kMaxLineBytes, 'x');
    int accepted = 0;
    // The bound of 1000 ends the loop if the limit should fail to act, and `isOver` then reports
    // it.
    while (manyBytes.receiveLine(longLine).empty() && accepted < 1000)
        ++accepted;
    QVERIFY(manyBytes.isOver());
    // The few short lines before the entry fit in what 4097-byte lines leave over.
    QCOMPARE(accepted, int(CddbConversation::kMaxBytes / (longLine.size() + 1)));

    // Bytes cut off an endless line count as well.
    CddbConversation endlessLine(kRequest);
    inEntry(endlessLine);
    // Half the limit still fits. The second half goes over it because the greeting and the entry
    // header have been counted before.
    QVERIFY(endlessLine.bytesCutOff(CddbConversation::kMaxBytes / 2).empty());
    QCOMPARE(render(endlessLine.bytesCutOff(CddbConversation::kMaxBytes / 2)), stopped);

    // A line beyond the line limit is cut there.
    CddbConversation longTitle(kRequest);
    inEntry(longTitle);
    feed(longTitle, {"TTITLE0=" + QByteArray(10000, 'y')});
    // The 8 bytes of "TTITLE0=" are part of the line, so 4088 of the 10000 characters remain. No
    // splitter is involved here: `receiveLine` cuts for itself.
    QCOMPARE(titlesAtEntryEnd(longTitle),
             "titles " + QString(CddbLineSplitter::kMaxLineBytes - 8, QLatin1Char('y')));
}

// A timeout asks to reconnect; the new attempt greets again and reads the
// entry afresh, without the lines the first attempt had got.
void TestCddbConversation::timeoutAndReconnect()
{
    CddbConversation c(kRequest);
    advanceTo(c, CddbConversation::Command::Read);
    feed(c, {"210 rock 0c01ac02 CD database entry follows", "TTITLE0=Old"});
    // The connection is closed before the question is asked, so a new attempt starts from a closed
    // one. No quit is sent to a server that has stopped answering.
    QCOMPARE(render(c.timedOut()),
             (QStringList{"stop timer", "close", "status timeout...", "enable",
                          "ask Server timeout, try to reconnect?"}));
    // Lines still on their way are dropped, even the "." that would have ended the entry;
    // otherwise "Old" and "Late" could be delivered while the user is being asked.
    QCOMPARE(feed(c, {"TTITLE1=Late", "."}), QStringList());

    QCOMPARE(render(c.reconnect()), (QStringList{"status Connecting to server...", "enable"}));
    // Index 1 is the hello, after the status. The conversation keeps its request, so the same
    // object can greet again with the same name.
    QCOMPARE(render(c.connected(QStringLiteral("192.0.2.7"))).value(1),
             QStringLiteral("send cddb hello alice 192.0.2.7 Quellary v0.8b"));
    feed(c, {"201 ready", "200 hello", "201 OK, level 6", "200 rock 0c01ac02 AC/DC / Back in Black",
             "210 rock 0c01ac02 CD database entry follows", "TTITLE0=New"});
    // A leftover from the first attempt would show here as "Old" in front of "New".
    QCOMPARE(titlesAtEntryEnd(c), QStringLiteral("titles New"));
}

void TestCddbConversation::socketAndLookupFailures()
{
    CddbConversation c(kRequest);
    c.start();
    // Here the error comes first, with no timer to stop and no connection to close. The
    // conversation is not finished by it, as the next call on the same object still gives its
    // events.
    QCOMPARE(render(c.socketFailed()),
             (QStringList{"error Can not get host, make sure you are connected to Internet.",
                          "enable"}));
    QCOMPARE(render(c.localLookupFailed()),
             (QStringList{"error Can not find your computers IP address!", "close"}));
}

void TestCddbConversation::userName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    const QString control =
        QStringLiteral("The user name cannot contain line breaks or other control characters.");
    // "User" is refused exactly as written, being the default name; "user" in the next row is
    // accepted, so the comparison minds case.
    QTest::newRow("default") << "User"
                             << "You must enter a username!";
    QTest::newRow("other case") << "user"
                                << "";
    QTest::newRow("with blanks") << " Alice  Smith"
                                 << "";
    // A line break in the name would end the hello line early and turn the rest, here "quit", into
    // a command of its own.
    QTest::newRow("CR LF") << "alice\r\nquit" << control;
    QTest::newRow("LF") << "alice\nquit" << control;
    QTest::newRow("tab") << "alice\tx" << control;
}

void TestCddbConversation::userName()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    // An empty text means the name can be used.
    QCOMPARE(CddbUserNameProblem(name), problem);
    if (problem.isEmpty()) {
        // The greeting's words are split at blanks.
        CddbConversation c({name, kRequest.queryLine, kRequest.discId});
        c.start();
        // Each blank becomes an underscore, also a leading or doubled one: " Alice  Smith" is sent
        // as "_Alice__Smith". Left alone, they would shift the host and program words that follow.
        QCOMPARE(render(c.connected(QStringLiteral("192.0.2.7"))).value(1),
                 "send cddb hello " + QString(name).replace(QLatin1Char(' '), QLatin1Char('_')) +
                     " 192.0.2.7 Quellary v0.8b");
    }
    // Picks the rows with control characters. The default name is left out, as the constructor is
    // tested here only for names that would break the hello line.
    if (problem.startsWith(QLatin1String("The user name"))) {
        // The constructor makes the same check itself, so a caller that skipped
        // `CddbUserNameProblem` still cannot get such a name into a command.
        QVERIFY_THROWS_EXCEPTION(UserError, CddbConversation({name, kRequest.queryLine, {}}));
    }
}

void TestCddbConversation::textsFollowTheTranslation()
{
    // The request holds a pointer to this object, so it is declared before the conversations and
    // outlives them.
    TextLookup texts;
    GermanTranslation german(
        texts, "Connecting to server...=Verbinde...\r\n"
               "Server error!=Serverfehler!\r\n"
               "The CDDB server reported an error: %1=Fehler vom CDDB-Server: %1\r\n"
               "The connection to the CDDB server was lost: %1=Verbindung verloren: %1\r\n"
               "The server closed the connection=Der Server hat geschlossen\r\n");
    // A copy, because `kRequest` is constant and the other tests expect its English messages.
    CddbRequest request = kRequest;
    request.texts = &texts;
    CddbConversation c(request);
    QCOMPARE(render(c.start()), QStringList{"status Verbinde..."});
    advanceTo(c, CddbConversation::Command::Query);
    // The message is chosen by code and command and then translated; the server's own wording
    // "Server error" is not what appears.
    QCOMPARE(feed(c, {"402 Server error"}).last(), QStringLiteral("info Serverfehler!"));

    // The errors that quote the server (or the socket) are looked up too.
    CddbConversation failing(request);
    advanceTo(failing, CddbConversation::Command::Hello);
    // The sentence is translated with its %1 in place and the server's line is filled in
    // afterwards, untranslated.
    QCOMPARE(feed(failing, {"500 Command syntax error"}).last(),
             QStringLiteral("error Fehler vom CDDB-Server: 500 Command syntax error."));
    CddbConversation closed(request);
    advanceTo(closed, CddbConversation::Command::Read);
    // Without a reason from the socket, a default one is used, and it is looked up as well before
    // it goes into the sentence.
    QCOMPARE(render(closed.connectionLost(QString())).last(),
             QStringLiteral("error Verbindung verloren: Der Server hat geschlossen."));
}

// No application object is created, as nothing here waits for an event loop. The .moc include
// below is needed because the `Q_OBJECT` class is defined in this source and not in a header.
QTEST_APPLESS_MAIN(TestCddbConversation)
#include "tst_cddb_conversation.moc"
