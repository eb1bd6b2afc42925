#include "gui/readers/cddb_client.h"

#include "core/app/questions.h"

#include <QHostInfo>
#include <QSignalBlocker>
#include <QTcpSocket>

namespace {

// What a server may have us buffer before we read it.
constexpr qint64 kSocketReadBuffer = 64 * 1024;

// A connection that could not be made or that ended: refused, host or
// network unreachable, reset, closed by the server. The other errors are
// failures of finding the server or of making the socket.
bool isConnectionFailure(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
        return true;
    default:
        return false;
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

// The connection's own end, in dotted decimal where it is IPv4 (also when
// it is carried as an IPv6 address).
QString greetingAddress(const QHostAddress& address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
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
    m_localLookupFailed = false;
    m_connected = false;
    m_greeted = false;
    const quint64 attempt = m_attempt;
    const QString localHostName =
        m_localHostName.isEmpty() ? QHostInfo::localHostName() : m_localHostName;
    m_lookupId = QHostInfo::lookupHost(localHostName, this, [this, attempt](const QHostInfo& info) {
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
        case CddbEvent::Kind::ChooseMatch:
            askForMatch(event);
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

// Our own closing is no news: it raises no socket event here.
void CddbClient::closeSocket()
{
    m_splitter.reset();
    m_connected = false;
    const QSignalBlocker quiet(m_socket);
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

// The user picks one of the server's matches, or cancels; the reply timer
// runs again for the read that follows.
void CddbClient::askForMatch(const CddbEvent& event)
{
    const quint64 attempt = m_attempt;
    const int chosen = Questions::current().chooseItem(event.text, event.choices);
    if (attempt != m_attempt || !m_conversation)
        return;
    m_replyTimer.start(m_settings.cddbReplyTimeout * 1000);
    dispatch(m_conversation->matchChosen(chosen));
}

// Where the machine's own name does not resolve, the greeting carries the
// connection's local address instead.
void CddbClient::localLookupDone(const QHostInfo& info)
{
    m_lookupId = -1;
    m_localAddress = info.error() == QHostInfo::NoError ? greetingAddress(info) : QString();
    m_localLookupFailed = m_localAddress.isEmpty();
    greetWhenReady();
}

void CddbClient::socketConnected()
{
    m_connected = true;
    greetWhenReady();
}

void CddbClient::greetWhenReady()
{
    if (!m_connected || m_greeted || !m_conversation)
        return;
    if (m_localLookupFailed)
        m_localAddress = greetingAddress(m_socket->localAddress());
    if (m_localAddress.isEmpty()) {
        if (m_localLookupFailed)
            dispatch(m_conversation->localLookupFailed());
        return;
    }
    m_greeted = true;
    dispatch(m_conversation->connected(m_localAddress));
}

void CddbClient::socketReadyRead()
{
    readArrived();
}

void CddbClient::readArrived()
{
    feed(m_splitter.feed(m_socket->readAll()));
    const qint64 cut = m_splitter.takeCutBytes();
    if (cut > 0 && m_conversation && !m_conversation->isOver())
        dispatch(m_conversation->bytesCutOff(cut));
}

// What the server sent before the connection ended still counts, a last
// line without its line end too.
void CddbClient::readToTheEnd()
{
    const quint64 attempt = m_attempt;
    readArrived();
    const QByteArray unfinished = m_splitter.takeUnfinished();
    if (!unfinished.isEmpty() && attempt == m_attempt)
        feed({unfinished});
}

void CddbClient::socketDisconnected()
{
    const quint64 attempt = m_attempt;
    readToTheEnd();
    // No reason when the server closed in good order: the conversation words that.
    const QString reason = m_socket->error() == QAbstractSocket::UnknownSocketError
                               ? QString()
                               : m_socket->errorString();
    if (attempt == m_attempt && m_conversation)
        dispatch(m_conversation->connectionLost(reason));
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
    if (!m_conversation)
        return;
    if (!isConnectionFailure(error)) {
        dispatch(m_conversation->socketFailed());
        return;
    }
    const quint64 attempt = m_attempt;
    readToTheEnd();
    if (attempt == m_attempt && m_conversation)
        dispatch(m_conversation->connectionLost(m_socket->errorString()));
}

void CddbClient::timerRanOut()
{
    if (m_conversation)
        dispatch(m_conversation->timedOut());
}
