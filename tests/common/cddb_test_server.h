#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdlib>

// A CDDBP server on 127.0.0.1 for tests, answering from a small database of
// xmcd entries: the greeting banner, "cddb hello", "proto" (201, or 501
// beyond `maxLevel`; 500 when `maxLevel` is 0, a server without the
// command), "cddb query" (200 or 202), "cddb read" (a 210 entry ending in
// "." or 401) and "quit" (230, then it closes). As real servers do, it sends
// an entry at the connection's protocol level: below 6 in Latin-1 rather
// than UTF-8, below 5 without its DYEAR and DGENRE lines. Like a real server it answers a greeting
// or a query with the wrong number of words with "500 Command syntax error", and where an entry
// holds its disc length ("# Disc length: N seconds") it matches a query
// only when the query's last field is within kLengthTolerance seconds of it.
// `replies` puts any other reply in place of the database's, so that every
// failure code can be had. It can deliver its replies one byte at a time,
// stay silent, leave commands unanswered or hang up on them; it records
// every line it receives.
class CddbTestServer
{
public:
    struct Entry
    {
        QByteArray category;
        QByteArray discId;
        QByteArray title;        // "Artist / Album"
        QList<QByteArray> lines; // the entry's lines, in the database's bytes
    };

    static constexpr int kLengthTolerance = 4;

    CddbTestServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { acceptAll(); });
    }

    quint16 port() const { return m_server.serverPort(); }
    void addEntry(const Entry& entry) { m_entries.append(entry); }

    // Replies given as they are (lines ending in CR LF) in place of the
    // database's, by command: "hello", "query", "read" or "quit".
    QMap<QByteArray, QByteArray> replies;
    int maxLevel = 6;
    bool oneByteAtATime = false;
    bool silent = false;
    QList<QByteArray> unanswered; // commands passed over in silence
    QList<QByteArray> hangUpOn;   // commands answered by closing the connection
    QByteArray banner = "201 cddb.test CDDBP server v1.5.2PL0 ready at Sat Jan  1 00:00:00 2000";

    QStringList received; // every line received, without its line end
    int connections = 0;

private:
    struct Connection
    {
        QTcpSocket* socket = nullptr;
        QByteArray input;
        QByteArray output;
        bool closeWhenSent = false;
        QTimer* drip = nullptr;
        int level = 1;
    };

    void acceptAll()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++connections;
            auto* connection = new Connection{socket, {}, {}, false, new QTimer(socket), 1};
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            connection->drip->setInterval(1);
            QObject::connect(connection->drip, &QTimer::timeout, socket,
                             [this, connection] { dripOneByte(*connection); });
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, connection] { readLines(*connection); });
            QObject::connect(socket, &QObject::destroyed, [connection] { delete connection; });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            if (!silent)
                say(*connection, banner + "\r\n");
        }
    }

    void readLines(Connection& c)
    {
        c.input += c.socket->readAll();
        qsizetype end;
        while ((end = c.input.indexOf('\n')) >= 0) {
            QByteArray line = c.input.left(end);
            c.input.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            received << QString::fromUtf8(line);
            if (!silent)
                answer(c, line);
        }
    }

    static QByteArray commandOf(const QByteArray& line)
    {
        for (const char* command : {"hello", "query", "read"}) {
            if (line.startsWith(QByteArray("cddb ") + command + ' '))
                return command;
        }
        if (line.startsWith("proto"))
            return "proto";
        return line == "quit" ? QByteArray("quit") : QByteArray();
    }

    void answer(Connection& c, const QByteArray& line)
    {
        const QByteArray command = commandOf(line);
        if (unanswered.contains(command))
            return;
        if (hangUpOn.contains(command)) {
            c.socket->disconnectFromHost();
            return;
        }
        const QList<QByteArray> words = line.split(' ');
        QByteArray reply = replies.value(command);
        if (reply.isEmpty()) {
            if (!hasRightWordCount(command, words))
                reply = "500 Command syntax error: incorrect number of arguments.\r\n";
            else if (command == "hello")
                reply = "200 Hello and welcome " + words.value(2) + "@" + words.value(3) +
                        " running " + words.value(4) + " " + words.value(5) + ".\r\n";
            else if (command == "query")
                reply = queryReply(words.value(2), words.last().toInt());
            else if (command == "read")
                reply = readReply(words.value(2), words.value(3), c.level);
            else if (command == "proto")
                reply = protoReply(c, words.value(1).toInt());
            else if (command == "quit")
                reply = "230 cddb.test Closing connection.  Goodbye.\r\n";
            else
                reply = "500 Unrecognized command.\r\n";
        }
        c.closeWhenSent = command == "quit";
        say(c, reply);
    }

    // "cddb hello user host client version"; "cddb query id n offset... seconds".
    static bool hasRightWordCount(const QByteArray& command, const QList<QByteArray>& words)
    {
        if (command == "hello")
            return words.size() == 6;
        if (command == "query")
            return words.size() >= 5 && words.size() == 5 + words[3].toInt();
        return true;
    }

    static int storedLength(const Entry& e)
    {
        for (const QByteArray& line : e.lines) {
            if (line.startsWith("# Disc length: "))
                return line.mid(15).split(' ').value(0).toInt();
        }
        return -1;
    }

    QByteArray queryReply(const QByteArray& discId, int seconds) const
    {
        for (const Entry& e : m_entries) {
            const int length = storedLength(e);
            if (e.discId == discId &&
                (length < 0 || std::abs(seconds - length) <= kLengthTolerance))
                return "200 " + e.category + " " + e.discId + " " + e.title + "\r\n";
        }
        return "202 No match for disc ID " + discId + ".\r\n";
    }

    QByteArray protoReply(Connection& c, int level) const
    {
        if (maxLevel == 0)
            return "500 Unrecognized command.\r\n";
        if (level < 1 || level > maxLevel)
            return "501 Illegal CDDB protocol level.\r\n";
        if (level == c.level)
            return "502 CDDB protocol level already " + QByteArray::number(level) + ".\r\n";
        c.level = level;
        return "201 OK, CDDB protocol level now: " + QByteArray::number(level) + "\r\n";
    }

    static QList<QByteArray> linesAtLevel(const QList<QByteArray>& lines, int level)
    {
        QList<QByteArray> sent;
        for (const QByteArray& line : lines) {
            if (level < 5 && (line.startsWith("DYEAR=") || line.startsWith("DGENRE=")))
                continue;
            const QString text = QString::fromUtf8(line);
            const bool utf8 = text.toUtf8() == line;
            sent << (level < 6 && utf8 ? text.toLatin1() : line);
        }
        return sent;
    }

    QByteArray readReply(const QByteArray& category, const QByteArray& discId, int level) const
    {
        for (const Entry& e : m_entries) {
            if (e.category == category && e.discId == discId) {
                return "210 " + category + " " + discId +
                       " CD database entry follows (until terminating `.')\r\n" +
                       linesAtLevel(e.lines, level).join("\r\n") + "\r\n.\r\n";
            }
        }
        return "401 " + category + " " + discId + " No such CD entry in database.\r\n";
    }

    void say(Connection& c, const QByteArray& bytes)
    {
        c.output += bytes;
        if (oneByteAtATime) {
            c.drip->start();
            return;
        }
        c.socket->write(std::exchange(c.output, {}));
        if (c.closeWhenSent)
            c.socket->disconnectFromHost();
    }

    void dripOneByte(Connection& c)
    {
        if (!c.output.isEmpty()) {
            c.socket->write(c.output.left(1));
            c.socket->flush();
            c.output.remove(0, 1);
        }
        if (c.output.isEmpty()) {
            c.drip->stop();
            if (c.closeWhenSent)
                c.socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QList<Entry> m_entries;
};
