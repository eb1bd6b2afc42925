/*
 * Holds a short scripted exchange with a server over one socket: read the banner, send the
 * greeting, send quit. Received bytes are cut into lines, and each line either moves m_step on or
 * ends the test. m_running marks a test under way; both outcomes go through abort(), which clears
 * it before finished() is emitted. One timer covers the whole exchange, not each reply.
 */
#include "gui/readers/cddb_connection_test.h"

#include "core/document/one_line_text.h"
#include "core/readers/cddb_conversation.h"

#include <QHostAddress>
#include <QSignalBlocker>
#include <QTcpSocket>

namespace {

// A server's line as shown to the user: one line of a sensible length.
QString shownLine(const QByteArray& bytes)
{
    constexpr qsizetype kMaxShown = 200;
    // The cut is made in bytes before decoding. Trimming also lets isSuccess() find the reply's
    // first digit behind leading blanks.
    return OneLineText(QString::fromUtf8(bytes.left(kMaxShown))).trimmed();
}

// The first digit alone decides: "200 ready" passes, "433 no" and an empty line do not.
bool isSuccess(const QString& reply)
{
    return reply.startsWith(QLatin1Char('2'));
}

} // namespace

CddbConnectionTest::CddbConnectionTest(QObject* parent)
    : QObject(parent), m_socket(new QTcpSocket(this))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { fail(QString()); });
    connect(m_socket, &QTcpSocket::readyRead, this, &CddbConnectionTest::readLines);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CddbConnectionTest::socketError);
}

CddbConnectionTest::~CddbConnectionTest()
{
    // Closes the socket while the members its slots use still exist; the QObject base deletes the
    // socket only after them.
    abort();
}

void CddbConnectionTest::start(const QString& host, int port, const QString& userName,
                               int timeoutMs)
{
    abort();
    m_running = true;
    m_step = Step::Banner;
    m_banner.clear();
    m_userName = userName;
    m_timer.start(timeoutMs);
    m_socket->connectToHost(host, quint16(port));
}

void CddbConnectionTest::abort()
{
    m_running = false;
    m_timer.stop();
    m_splitter.reset();
    const QSignalBlocker quiet(m_socket);
    m_socket->abort();
}

void CddbConnectionTest::readLines()
{
    for (const QByteArray& bytes : m_splitter.feed(m_socket->readAll())) {
        if (!m_running)
            return;
        line(shownLine(bytes));
    }
}

void CddbConnectionTest::line(const QString& text)
{
    switch (m_step) {
    case Step::Banner: {
        if (!isSuccess(text))
            return fail(text);
        m_banner = text;
        m_step = Step::Hello;
        // The greeting carries the connection's own address, as a read's does.
        bool isIpv4 = false;
        // An IPv4 address carried in IPv6 form becomes dotted decimal too.
        const quint32 ipv4 = m_socket->localAddress().toIPv4Address(&isIpv4);
        const QString address =
            isIpv4 ? QHostAddress(ipv4).toString() : m_socket->localAddress().toString();
        m_socket->write(CddbHelloLine(m_userName, address).toUtf8() + "\r\n");
        return;
    }
    case Step::Hello:
        if (!isSuccess(text))
            return fail(text);
        m_step = Step::Quit;
        m_socket->write("quit\r\n");
        return;
    // Any line will do here, whatever its code, as the greeting has already been accepted.
    case Step::Quit:
        return succeed();
    }
}

void CddbConnectionTest::fail(const QString& text)
{
    if (!m_running)
        return;
    abort();
    emit finished(false, text);
}

void CddbConnectionTest::succeed()
{
    // The copy keeps the text intact for every listener, even if one calls start(), which clears
    // m_banner.
    const QString banner = m_banner;
    abort();
    emit finished(true, banner);
}

// After the quit the server closes: that is the end of a good test.
void CddbConnectionTest::socketError(QAbstractSocket::SocketError error)
{
    if (!m_running)
        return;
    if (m_step == Step::Quit && error == QAbstractSocket::RemoteHostClosedError)
        return succeed();
    fail(m_socket->errorString());
}
