#include "core/readers/cddb_conversation.h"

#include "core/app/user_error.h"
#include "core/base/text_encoding.h"
#include "core/document/one_line_text.h"
#include "core/readers/cddb_line_splitter.h"
#include "core/settings/text_lookup.h"

#include <algorithm>

namespace {

// A text for the user: through the lookup when the window gave one.
QString displayText(const TextLookup* texts, const QString& key)
{
    return texts ? texts->LookupText(key) : key;
}

CddbEvent event(CddbEvent::Kind kind, const QString& text = {})
{
    CddbEvent e;
    e.kind = kind;
    e.text = text;
    return e;
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

QString decodeLine(QByteArrayView bytes)
{
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    bytes = bytes.first(std::min<qsizetype>(bytes.size(), CddbLineSplitter::kMaxLineBytes));
    if (TextEncoding::isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return QString::fromUtf8(TextEncoding::windows1252ToUtf8(bytes));
}

// Replies that end the read, by their code, with the box each one gets.
struct FailureReply
{
    const char* code;
    const char* text;
};
constexpr FailureReply kFailureReplies[] = {
    {"211", "Could not find the information!"},
    {"431", "Connection dropped by server."},
    {"202", "Could not find any info about the CD!"},
    {"403", "Database entry is corupt!"},
    {"402", "Server error!"},
    {"401", "CDDB entry not found!"},
    {"409", "No handshake!"},
    {"417", "Access limit exceeded!"},
};

// The first word of `text` and what follows the blank after it.
std::pair<QString, QString> firstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank + 1)};
}

QString controlCharacterText()
{
    return QStringLiteral("The user name cannot contain line breaks or other control characters");
}

// The greeting is "cddb hello <user> <host> <client> <version>": the server
// splits it at blanks, so a blank in the user's name becomes "_".
QString greetingUserName(QString name)
{
    for (QChar& c : name)
        if (c.isSpace())
            c = QLatin1Char('_');
    return name;
}

// An entry's texts escape a line break, a tab and a backslash as "\n",
// "\t" and "\\". A cell has one line, so line breaks and tabs become blanks;
// a backslash before any other character stays as it is.
QString withEscapesDecoded(const QString& text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (text[i] == QLatin1Char('\\') &&
            (next == QLatin1Char('n') || next == QLatin1Char('t'))) {
            decoded += QLatin1Char(' ');
            ++i;
        } else if (text[i] == QLatin1Char('\\') && next == QLatin1Char('\\')) {
            decoded += QLatin1Char('\\');
            ++i;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// A text of the server's for the table: escapes decoded, one line.
QString cellText(const QString& serverText)
{
    return OneLineText(withEscapesDecoded(serverText));
}

// A server's text inside one of our messages: one line, of a sensible
// length, ending in a full stop.
QString quotedReply(const QString& reply)
{
    constexpr qsizetype kMaxQuoted = 200;
    QString text = OneLineText(reply.left(kMaxQuoted)).trimmed();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// A looked-up text whose %1 is the server's (or the socket's) own words.
QString textWithReply(const TextLookup* texts, const QString& key, const QString& reply)
{
    return displayText(texts, key).arg(quotedReply(reply));
}

} // namespace

QString CddbUserNameProblem(const QString& userName, const TextLookup* texts)
{
    if (userName == QLatin1String("User"))
        return displayText(texts, "You must enter a username!");
    if (hasControlCharacter(userName))
        return controlCharacterText() + QLatin1Char('.');
    return {};
}

QString CddbHelloLine(const QString& userName, const QString& localAddress)
{
    return QStringLiteral("cddb hello ") + greetingUserName(userName) + QLatin1Char(' ') +
           localAddress + QStringLiteral(" Quellary v0.8b");
}

CddbConversation::CddbConversation(CddbRequest request) : m_request(std::move(request))
{
    if (hasControlCharacter(m_request.userName))
        throw UserError(controlCharacterText());
}

void CddbConversation::resetAttempt()
{
    m_lastCommand = Command::None;
    m_inEntry = false;
    m_inMatchList = false;
    m_awaitingChoice = false;
    m_matches.clear();
    m_over = false;
    m_titlesGiven = false;
    m_entryLines.clear();
    m_lines = 0;
    m_bytes = 0;
}

CddbEvents CddbConversation::start()
{
    resetAttempt();
    return {
        event(CddbEvent::Kind::Status, displayText(m_request.texts, "Connecting to server..."))};
}

CddbEvents CddbConversation::reconnect()
{
    resetAttempt();
    return {event(CddbEvent::Kind::Status, displayText(m_request.texts, "Connecting to server...")),
            event(CddbEvent::Kind::EnableWindow)};
}

CddbEvents CddbConversation::connected(const QString& localAddress)
{
    CddbEvents events{
        event(CddbEvent::Kind::Status, displayText(m_request.texts, "Connected, sending data..."))};
    const CddbEvents greeting =
        send(CddbHelloLine(m_request.userName, localAddress), Command::Hello);
    events.insert(events.end(), greeting.begin(), greeting.end());
    return events;
}

CddbEvents CddbConversation::send(const QString& command, Command sent)
{
    m_lastCommand = sent;
    return {event(CddbEvent::Kind::Send, command)};
}

CddbEvents CddbConversation::localLookupFailed()
{
    return {event(CddbEvent::Kind::Error,
                  displayText(m_request.texts, "Can not find your computers IP address!")),
            event(CddbEvent::Kind::CloseSocket)};
}

CddbEvents CddbConversation::socketFailed()
{
    return {event(CddbEvent::Kind::Error,
                  displayText(m_request.texts,
                              "Can not get host, make sure you are connected to Internet.")),
            event(CddbEvent::Kind::EnableWindow)};
}

CddbEvents CddbConversation::connectionLost(const QString& reason)
{
    if (m_over)
        return {};
    if (m_lastCommand == Command::Quit)
        return endOfConnection();
    const QString key = m_lastCommand == Command::None
                            ? QStringLiteral("Can not connect to the CDDB server: %1")
                            : QStringLiteral("The connection to the CDDB server was lost: %1");
    // No reason: the server closed the connection in good order.
    const QString said = reason.isEmpty()
                             ? displayText(m_request.texts, "The server closed the connection")
                             : reason;
    return endWithError(textWithReply(m_request.texts, key, said));
}

CddbEvents CddbConversation::timedOut()
{
    m_over = true;
    return {event(CddbEvent::Kind::StopTimer), event(CddbEvent::Kind::CloseSocket),
            event(CddbEvent::Kind::Status, displayText(m_request.texts, "timeout...")),
            event(CddbEvent::Kind::EnableWindow),
            event(CddbEvent::Kind::AskReconnect,
                  displayText(m_request.texts, "Server timeout, try to reconnect?"))};
}

bool CddbConversation::countAgainstLimits(qsizetype lineBytes)
{
    m_lines += 1;
    m_bytes += std::min<qsizetype>(lineBytes, CddbLineSplitter::kMaxLineBytes) + 1;
    return m_lines <= kMaxLines && m_bytes <= kMaxBytes;
}

CddbEvents CddbConversation::bytesCutOff(qint64 bytes)
{
    if (m_over)
        return {};
    m_bytes += bytes;
    return m_bytes <= kMaxBytes ? CddbEvents{} : overLimit();
}

// The conversation ends here: the server failed, or it broke the protocol.
CddbEvents CddbConversation::endWithError(const QString& text)
{
    m_over = true;
    return {event(CddbEvent::Kind::StopTimer), event(CddbEvent::Kind::CloseSocket),
            event(CddbEvent::Kind::Status, displayText(m_request.texts, "Connection closed.")),
            event(CddbEvent::Kind::EnableWindow), event(CddbEvent::Kind::Error, text)};
}

CddbEvents CddbConversation::overLimit()
{
    return endWithError(displayText(m_request.texts,
                                    "The CDDB server sent more than %1 lines or %2 bytes; "
                                    "the read was stopped.")
                            .arg(kMaxLines)
                            .arg(kMaxBytes));
}

CddbEvents CddbConversation::receiveLine(QByteArrayView bytes)
{
    if (m_over || m_lastCommand == Command::None)
        return {};
    if (!countAgainstLimits(bytes.size()))
        return overLimit();
    const QString line = decodeLine(bytes);
    if (m_inEntry)
        return entryLine(line);
    if (m_inMatchList)
        return matchListLine(line);
    switch (m_lastCommand) {
    case Command::Hello:
        return replyToHello(line);
    case Command::Proto:
        return replyToProto(line);
    case Command::Query:
        return replyToQuery(line);
    case Command::Read:
        return replyToRead(line);
    case Command::Quit:
        return replyToQuit(line);
    case Command::None:
        break;
    }
    return {};
}

// The greeting banner arrives first and is passed over, whatever its code.
CddbEvents CddbConversation::replyToHello(const QString& line)
{
    if (line.left(9).toLower() == QLatin1String("200 hello"))
        return send(QStringLiteral("proto 6"), Command::Proto);
    return failureReply(line);
}

// "201 OK, CDDB protocol level now: 6", or a refusal (501, or 500 from a
// server without the command): either way the query follows, at the level
// the server speaks.
CddbEvents CddbConversation::replyToProto(const QString& /*line*/)
{
    return send(m_request.queryLine, Command::Query);
}

CddbEvents CddbConversation::replyToQuery(const QString& line)
{
    if (m_awaitingChoice)
        return {};
    if (line.startsWith(QLatin1String("200")))
        return exactMatch(line);
    // A list of matches follows, up to the line ".": exact ones (210, from
    // protocol level 4 on) or inexact ones (211).
    if (line.startsWith(QLatin1String("210")) || line.startsWith(QLatin1String("211"))) {
        m_inMatchList = true;
        m_inexactMatches = line.startsWith(QLatin1String("211"));
        m_matches.clear();
        return {};
    }
    return failureReply(line);
}

// Each line of the list is "<category> <disc id> <artist> / <title>". At its
// end one match is read at once; several are the user's choice.
CddbEvents CddbConversation::matchListLine(const QString& line)
{
    if (line != QLatin1String(".")) {
        constexpr int kMaxMatches = 1000;
        if (!line.trimmed().isEmpty() && m_matches.size() < kMaxMatches)
            m_matches.append(line);
        return {};
    }
    m_inMatchList = false;
    if (m_matches.isEmpty())
        return noMatchInList();
    if (m_matches.size() == 1)
        return exactMatch(QStringLiteral("200 ") + m_matches.front());
    m_awaitingChoice = true;
    // Near matches may be another pressing or another disc altogether: the
    // user is told so before choosing.
    CddbEvent choose = event(
        CddbEvent::Kind::ChooseMatch,
        m_inexactMatches
            ? displayText(m_request.texts, "The server found several possible entries for this "
                                           "CD (no exact match):")
            : displayText(m_request.texts, "The CDDB server found several entries for this CD. "
                                           "Choose one:"));
    for (const QString& match : std::as_const(m_matches))
        choose.choices.append(cellText(match));
    // The user takes the time the choice needs; the reply timer waits.
    return {event(CddbEvent::Kind::StopTimer), choose};
}

// An empty list ends the read as the inexact-match reply always did.
CddbEvents CddbConversation::noMatchInList()
{
    return failureReply(QStringLiteral("211"));
}

CddbEvents CddbConversation::matchChosen(int index)
{
    if (m_over || !m_awaitingChoice)
        return {};
    m_awaitingChoice = false;
    if (index >= 0 && index < m_matches.size())
        return exactMatch(QStringLiteral("200 ") + m_matches.at(index));
    CddbEvents events = send(QStringLiteral("quit"), Command::Quit);
    events.push_back(
        event(CddbEvent::Kind::Status, displayText(m_request.texts, "Connection closed.")));
    events.push_back(event(CddbEvent::Kind::StopTimer));
    events.push_back(event(CddbEvent::Kind::EnableWindow));
    return events;
}

CddbEvents CddbConversation::replyToRead(const QString& line)
{
    if (!line.startsWith(QLatin1String("210")))
        return failureReply(line);
    m_inEntry = true;
    return {};
}

// The entry's lines up to the line ".", which ends it.
CddbEvents CddbConversation::entryLine(const QString& line)
{
    if (line != QLatin1String(".")) {
        m_entryLines.append(line);
        return {};
    }
    m_inEntry = false;
    // The titles are written now: whether the server answers the quit
    // does not change them.
    CddbEvents events{event(CddbEvent::Kind::StopTimer),
                      event(CddbEvent::Kind::Status, displayText(m_request.texts, "Finished!")),
                      event(CddbEvent::Kind::EnableWindow), titlesEvent()};
    const CddbEvents quit = send(QStringLiteral("quit"), Command::Quit);
    events.insert(events.end(), quit.begin(), quit.end());
    return events;
}

CddbEvents CddbConversation::replyToQuit(const QString& line)
{
    if (!line.startsWith(QLatin1String("23")))
        return {};
    return endOfConnection();
}

// After the quit: the connection closes. A read that ended without an entry
// gives its (empty) titles here, so that the end is the same for every read.
CddbEvents CddbConversation::endOfConnection()
{
    m_over = true;
    CddbEvents events{event(CddbEvent::Kind::CloseSocket)};
    if (!m_titlesGiven)
        events.push_back(titlesEvent());
    return events;
}

CddbEvent CddbConversation::titlesEvent()
{
    m_titlesGiven = true;
    CddbEvent titles = event(CddbEvent::Kind::Titles);
    titles.titles = songTitles();
    titles.year = entryValue(QLatin1String("DYEAR")).trimmed();
    return titles;
}

// A keyword's value, its lines joined (a long value goes on over several
// lines with the same keyword). Entries below protocol level 5 carry no
// DYEAR: then it is empty.
QString CddbConversation::entryValue(QLatin1String keyword) const
{
    QString value;
    for (const QString& line : m_entryLines) {
        if (line.size() > keyword.size() && line.at(keyword.size()) == QLatin1Char('=') &&
            line.startsWith(keyword, Qt::CaseInsensitive))
            value += line.mid(keyword.size() + 1);
    }
    return cellText(value);
}

// Nothing when the line is no failure reply. A reply with code 5xx (a
// syntax error, the server closing) ends the read with the server's text.
CddbEvents CddbConversation::failureReply(const QString& line)
{
    if (line.startsWith(QLatin1Char('5')))
        return endWithError(
            textWithReply(m_request.texts, "The CDDB server reported an error: %1", line));
    for (const FailureReply& reply : kFailureReplies) {
        if (!line.startsWith(QLatin1String(reply.code)))
            continue;
        CddbEvents events = send(QStringLiteral("quit"), Command::Quit);
        events.push_back(
            event(CddbEvent::Kind::Status, displayText(m_request.texts, "Connection closed.")));
        events.push_back(event(CddbEvent::Kind::StopTimer));
        events.push_back(event(CddbEvent::Kind::EnableWindow));
        events.push_back(
            event(CddbEvent::Kind::Information, displayText(m_request.texts, reply.text)));
        return events;
    }
    return {};
}

// "200 <category> <disc id> <artist> / <album>". The title is split at the
// first " / ", the database's own separator, so that an artist such as
// "AC/DC" keeps its slash; a title without it is all album.
CddbEvents CddbConversation::exactMatch(const QString& line)
{
    const auto [category, afterCategory] = firstWord(line.mid(4));
    auto [discId, title] = firstWord(afterCategory);
    if (category.isEmpty())
        return failureReply(QStringLiteral("403"));
    // Category and id go into the read command: a control character there
    // would smuggle a command of the server's choosing to the server.
    if (hasControlCharacter(category) || hasControlCharacter(discId))
        return endWithError(textWithReply(
            m_request.texts, "The CDDB server sent a reply that cannot be used: %1", line));
    if (discId.isEmpty())
        discId = m_request.discId;

    CddbEvent match = event(CddbEvent::Kind::Match);
    const qsizetype separator = title.indexOf(QLatin1String(" / "));
    match.artist = cellText(separator < 0 ? QString() : title.left(separator));
    match.album = cellText(separator < 0 ? title : title.mid(separator + 3));

    CddbEvents events{
        event(CddbEvent::Kind::Status, displayText(m_request.texts, "Getting data...")), match};
    const CddbEvents read =
        send(QStringLiteral("cddb read ") + category + QLatin1Char(' ') + discId, Command::Read);
    events.insert(events.end(), read.begin(), read.end());
    return events;
}

// The TTITLEn values in entry order. A key repeated on the next line
// continues the same title; the n-th distinct key is the n-th title,
// whatever number it carries.
QStringList CddbConversation::songTitles() const
{
    QStringList titles;
    QString previousKey;
    for (const QString& line : m_entryLines) {
        if (!line.startsWith(QLatin1String("tti"), Qt::CaseInsensitive))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals + 1);
        const QString value = line.mid(equals + 1);
        if (key == previousKey && !titles.isEmpty())
            titles.back() += value;
        else
            titles.append(value);
        previousKey = key;
    }
    // Decoded once joined: an escape may be cut between two lines.
    for (QString& title : titles)
        title = cellText(title);
    return titles;
}
