#pragma once

#include "core/readers/cddb_conversation.h"
#include "core/readers/cddb_line_splitter.h"
#include "core/readers/cddb_settings.h"

#include <QAbstractSocket>
#include <QObject>
#include <QTimer>

#include <memory>

class QHostInfo;
class QTcpSocket;

// Carries a CddbConversation over a TCP connection: looks up the local
// host's address for the greeting (the connection's own local address when
// the lookup fails), connects to the server, cuts what arrives into lines,
// runs the reply timer and asks the reconnect question when it runs out. A
// connection that is refused, unreachable, reset or closed by the server is
// reported at once. A choice among several matches is asked through the
// installed Questions. The events meant for the window (status, enable window,
// boxes, match, titles) come out of eventOccurred(), in order.
class CddbClient : public QObject
{
    Q_OBJECT
public:
    explicit CddbClient(QObject* parent = nullptr);
    ~CddbClient() override;

    // Starts the conversation of a read with the server of `settings`
    // (host, port, reply timer in seconds), stopping any earlier one first.
    // Throws UserError when the user name holds a control character.
    void start(const CddbSettings& settings, const CddbRequest& request);
    // Stops everything at once (the window's Close): timer, lookup and
    // socket. No event follows.
    void abort();
    // A conversation is under way: the timer runs or the socket is open.
    bool isActive() const;
    // The host name whose address the greeting carries: the machine's own
    // unless set.
    void setLocalHostName(const QString& name) { m_localHostName = name; }

    // The local address the greeting carries; empty until it is found.
    QString localAddress() const { return m_localAddress; }
    const CddbConversation* conversation() const { return m_conversation.get(); }

signals:
    void eventOccurred(const CddbEvent& event);

private:
    void beginAttempt();
    void dispatch(const CddbEvents& events);
    void send(const QString& command);
    void closeSocket();
    void askReconnect(const QString& question);
    void askForMatch(const CddbEvent& event);
    void greetWhenReady();
    void localLookupDone(const QHostInfo& info);
    void socketConnected();
    void socketReadyRead();
    void socketDisconnected();
    void socketError(QAbstractSocket::SocketError error);
    void timerRanOut();
    void readArrived();
    void readToTheEnd();
    void feed(const QList<QByteArray>& lines);

    CddbSettings m_settings;
    std::unique_ptr<CddbConversation> m_conversation;
    QTcpSocket* m_socket;
    QTimer m_replyTimer;
    CddbLineSplitter m_splitter;
    QString m_localHostName;
    QString m_localAddress;
    bool m_localLookupFailed = false;
    bool m_connected = false;
    bool m_greeted = false;
    int m_lookupId = -1;
    // Counts attempts, so that anything arriving for an earlier one is ignored.
    quint64 m_attempt = 0;
};
