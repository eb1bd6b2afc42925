#pragma once

#include "core/readers/cddb_line_splitter.h"

#include <QAbstractSocket>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// The Read Music CD window's "Test connection": connects to a CDDB server,
// waits for its banner, greets it, quits and reports what came of it: the
// banner when the server answered, otherwise why not (the socket's error,
// the server's refusal of the greeting, or no answer in time).
class CddbConnectionTest : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 15'000;

    explicit CddbConnectionTest(QObject* parent = nullptr);
    ~CddbConnectionTest() override;

    // Starts a test, ending any earlier one without a report.
    void start(const QString& host, int port, const QString& userName,
               int timeoutMs = kDefaultTimeoutMs);
    void abort();
    bool isRunning() const { return m_running; }

signals:
    // `ok`: the server greeted and took our greeting; `text` is its banner.
    // Otherwise `text` says what went wrong, empty when the server did not
    // answer in time.
    void finished(bool ok, const QString& text);

private:
    void readLines();
    void line(const QString& text);
    void fail(const QString& text);
    void succeed();
    void socketError(QAbstractSocket::SocketError error);

    enum class Step
    {
        Banner,
        Hello,
        Quit
    };

    QTcpSocket* m_socket;
    QTimer m_timer;
    CddbLineSplitter m_splitter;
    QString m_userName;
    QString m_banner;
    Step m_step = Step::Banner;
    bool m_running = false;
};
