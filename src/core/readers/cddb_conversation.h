#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// One thing the conversation asks its driver or its window to do, in order.
struct CddbEvent
{
    enum class Kind
    {
        Send,         // text: a command line; the driver adds CR LF
        Status,       // text: the new status line
        StopTimer,    // the reply timer stops
        EnableWindow, // the window takes input again
        Information,  // text: an information box
        Error,        // text: an error box
        Match,        // artist, album: written into every track row
        CloseSocket,
        Titles,       // titles: the song titles, the n-th for track row first + n;
                      // year: the entry's year, empty when it has none
        AskReconnect, // text: the Yes/No question after a timeout; Yes reconnects
        ChooseMatch   // text: the question, choices: the server's matches; the
                      // driver answers with CddbConversation::matchChosen()
    };

    Kind kind = Kind::Status;
    QString text;
    QString artist;
    QString album;
    QStringList titles;
    QString year;
    QStringList choices;

    bool operator==(const CddbEvent&) const = default;
};
using CddbEvents = std::vector<CddbEvent>;

// What the conversation says about one disc.
class TextLookup;

struct CddbRequest
{
    QString userName;
    QString queryLine; // "cddb query ..." without a line end
    QString discId;    // 8 hexadecimal digits
    // The texts shown to the user go through this lookup; English without one.
    const TextLookup* texts = nullptr;
};

// Why a user name cannot be used, or empty: the untouched default "User" is
// refused ("You must enter a username!"), and so is a name with a line break
// or another control character, which would smuggle lines to the server.
QString CddbUserNameProblem(const QString& userName, const TextLookup* texts = nullptr);

// "cddb hello <user> <address> Quellary v0.8b": blanks in the name become "_".
QString CddbHelloLine(const QString& userName, const QString& localAddress);

// The CDDB conversation of one read, without a socket: the driver feeds it
// the connection's events and the server's reply lines, one at a time, and
// carries out the events it returns. Replies are told apart by the command
// last sent, so the conversation is the same however the server's bytes are
// cut into pieces.
//
// After the greeting it asks for protocol level 6 ("proto 6"), at which
// entries come in UTF-8 and carry DYEAR and DGENRE; a server that refuses
// the level is used at the level it has. A query answered with a list of
// matches (210 or 211) takes a single match as an exact one and leaves a
// choice among several to the user (ChooseMatch).
//
// What a server can make us hold is bounded: lines are cut at
// CddbLineSplitter::kMaxLineBytes bytes, and a connection that sends more
// than kMaxLines lines or kMaxBytes bytes (the cut-off bytes included) is
// dropped with a message. Nothing a server sends goes into our commands
// unless it is free of control characters, and nothing of it reaches the
// table with one.
class CddbConversation
{
public:
    static constexpr int kMaxLines = 10'000;
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    enum class Command
    {
        None, // not connected yet
        Hello,
        Proto,
        Query,
        Read,
        Quit
    };

    // Throws UserError when the user name holds a control character.
    explicit CddbConversation(CddbRequest request);

    // A read's connection is about to be made.
    CddbEvents start();
    // The connection stands; localAddress goes into the greeting.
    CddbEvents connected(const QString& localAddress);
    // One line from the server, without its line end. Each line is read as
    // UTF-8 when it is valid UTF-8, otherwise as Windows-1252.
    CddbEvents receiveLine(QByteArrayView line);
    // Bytes of an over-long line that were cut off and never reach
    // receiveLine(); they count toward kMaxBytes all the same.
    CddbEvents bytesCutOff(qint64 bytes);
    // The local host's address could not be found.
    CddbEvents localLookupFailed();
    // The server's name did not resolve, or no socket could be made.
    CddbEvents socketFailed();
    // The connection could not be made, or it ended: refused, unreachable,
    // reset or closed by the server; `reason` says why, empty when the server
    // closed the connection in good order. After the quit this
    // is the normal end.
    CddbEvents connectionLost(const QString& reason);
    // The reply timer ran out.
    CddbEvents timedOut();
    // The user answered Yes to the timeout question. The entry lines of the
    // earlier attempt are dropped: the new attempt reads the entry afresh.
    CddbEvents reconnect();
    // The user's answer to ChooseMatch: the index of the match to read, or
    // -1 (Cancel), which ends the read with the table as it is.
    CddbEvents matchChosen(int index);

    Command lastCommand() const { return m_lastCommand; }
    // The server has answered the quit, or the conversation was stopped:
    // later lines are ignored.
    bool isOver() const { return m_over; }

private:
    void resetAttempt();
    bool countAgainstLimits(qsizetype lineBytes);
    CddbEvents replyToHello(const QString& line);
    CddbEvents replyToProto(const QString& line);
    CddbEvents replyToQuery(const QString& line);
    CddbEvents matchListLine(const QString& line);
    CddbEvents noMatchInList();
    CddbEvents replyToRead(const QString& line);
    CddbEvents entryLine(const QString& line);
    CddbEvents replyToQuit(const QString& line);
    CddbEvents endOfConnection();
    CddbEvents failureReply(const QString& line);
    CddbEvents exactMatch(const QString& line);
    CddbEvents endWithError(const QString& text);
    CddbEvents overLimit();
    CddbEvents send(const QString& command, Command sent);
    CddbEvent titlesEvent();
    QStringList songTitles() const;
    QString entryValue(QLatin1String keyword) const;

    CddbRequest m_request;
    Command m_lastCommand = Command::None;
    bool m_inEntry = false;
    bool m_inMatchList = false;
    bool m_inexactMatches = false; // the list holds near matches only (211)
    bool m_awaitingChoice = false;
    QStringList m_matches; // "<category> <disc id> <title>", as the list gave them
    bool m_over = false;
    bool m_titlesGiven = false;
    QStringList m_entryLines;
    int m_lines = 0;
    qint64 m_bytes = 0;
};
