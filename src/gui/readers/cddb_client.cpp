#include "gui/readers/cddb_client.h"

#include "core/app/questions.h"

#include <QHostInfo>
#include <QTcpSocket>

namespace {

// What a server may have us buffer before we read it.
constexpr qint64 kSocketReadBuffer = 64 * 1024;

// The failures of finding the server or of making the socket. A connection
// that is refused, drops or goes unanswered is left to the reply timer.
bool isHostOrSocketFailure(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
        return false;
    default:
        return true;
    }
}

// The first IPv4 address, as the greeting wants dotted decimal; otherwise
// the first address of any kind.
QString greetingAddress(const QHostInfo& info)
{
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return info.addresses().isEmpty() ? QString() : info.addresses().front().toString();
}

} // namespace

CddbClient::CddbClient(QObject* parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    m_socket->setReadBufferSize(kSocketReadBuffer);
    m_replyTimer.setSingleShot(true);
    connect(&m_replyTimer, &QTimer::timeout, this, &CddbClient::timerRanOut);
    connect(m_socket, &QTcpSocket::connected, this, &CddbClient::socketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &CddbClient::socketReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &CddbClient::socketDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CddbClient::socketError);
}

CddbClient::~CddbClient()
{
    abort();
}

void CddbClient::start(const CddbSettings& settings, const CddbRequest& request)
{
    abort();
    m_conversation = std::make_unique<CddbConversation>(request);
    m_settings = settings;
    const quint64 attempt = m_attempt;
    dispatch(m_conversation->start());
    if (attempt == m_attempt)
        beginAttempt();
}

void CddbClient::abort()
{
    ++m_attempt;
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    m_lookupId = -1;
    m_replyTimer.stop();
    closeSocket();
    m_conversation.reset();
}

bool CddbClient::isActive() const
{
    return m_conversation != nullptr &&
           (m_replyTimer.isActive() || m_socket->state() != QAbstractSocket::UnconnectedState);
}

// Local lookup, reply timer and connection of one attempt; the greeting
// waits for both the lookup and the connection.
void CddbClient::beginAttempt()
{
    ++m_attempt;
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    closeSocket();
    m_localAddress.clear();
    m_connected = false;
    m_greeted = false;
    const quint64 attempt = m_attempt;
    m_lookupId = QHostInfo::lookupHost(QHostInfo::localHostName(), this,
                                       [this, attempt](const QHostInfo& info) {
                                           if (attempt == m_attempt)
                                               localLookupDone(info);
                                       });
    m_replyTimer.start(m_settings.cddbReplyTimeout * 1000);
    m_socket->connectToHost(m_settings.cddbHost, quint16(m_settings.cddbPort));
}

void CddbClient::dispatch(const CddbEvents& events)
{
    const quint64 attempt = m_attempt;
    for (const CddbEvent& event : events) {
        if (attempt != m_attempt)
            return; // aborted or restarted meanwhile
        switch (event.kind) {
        case CddbEvent::Kind::Send:
            send(event.text);
            break;
        case CddbEvent::Kind::StopTimer:
            m_replyTimer.stop();
            break;
        case CddbEvent::Kind::CloseSocket:
            closeSocket();
            break;
        case CddbEvent::Kind::AskReconnect:
            askReconnect(event.text);
            break;
        default:
            emit eventOccurred(event);
            break;
        }
    }
}

void CddbClient::send(const QString& command)
{
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(command.toUtf8() + "\r\n");
}

void CddbClient::closeSocket()
{
    m_splitter.reset();
    m_connected = false;
    m_socket->abort();
}

void CddbClient::askReconnect(const QString& question)
{
    const quint64 attempt = m_attempt;
    const bool again = Questions::current().confirm(question) == Questions::Answer::Yes;
    if (!again || attempt != m_attempt || !m_conversation)
        return;
    dispatch(m_conversation->reconnect());
    if (attempt == m_attempt)
        beginAttempt();
}

void CddbClient::localLookupDone(const QHostInfo& info)
{
    m_lookupId = -1;
    m_localAddress = info.error() == QHostInfo::NoError ? greetingAddress(info) : QString();
    if (m_localAddress.isEmpty()) {
        dispatch(m_conversation->localLookupFailed());
        return;
    }
    greetWhenReady();
}

void CddbClient::socketConnected()
{
    m_connected = true;
    greetWhenReady();
}

void CddbClient::greetWhenReady()
{
    if (!m_connected || m_localAddress.isEmpty() || m_greeted || !m_conversation)
        return;
    m_greeted = true;
    dispatch(m_conversation->connected(m_localAddress));
}

void CddbClient::socketReadyRead()
{
    feed(m_splitter.feed(m_socket->readAll()));
}

// A last line the server did not end before closing still counts.
void CddbClient::socketDisconnected()
{
    const QByteArray unfinished = m_splitter.takeUnfinished();
    if (!unfinished.isEmpty())
        feed({unfinished});
}

void CddbClient::feed(const QList<QByteArray>& lines)
{
    const quint64 attempt = m_attempt;
    for (const QByteArray& line : lines) {
        if (attempt != m_attempt || !m_conversation || m_conversation->isOver())
            return;
        dispatch(m_conversation->receiveLine(line));
    }
}

void CddbClient::socketError(QAbstractSocket::SocketError error)
{
    if (m_conversation && isHostOrSocketFailure(error))
        dispatch(m_conversation->socketFailed());
}

void CddbClient::timerRanOut()
{
    if (m_conversation)
        dispatch(m_conversation->timedOut());
}
