#include "gui/common/long_work_box.h"

#include "gui/common/busy_cursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace {

// How long work may run before the box appears, and how often the box
// looks at the work's progress.
constexpr int kQuietMilliseconds = 300;
constexpr int kPollMilliseconds = 50;

// What the work's thread and the window's thread share.
struct Shared
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancelled{false};
    std::exception_ptr failure;
};

int percentOf(const Shared& shared)
{
    return LongWork::percentOf(shared.done, shared.total);
}

// Waits for the thread without a box, drawing the window but keeping the
// user's input for later; true when the work ended in that time.
bool endedQuietly(QThread& thread, QEventLoop& loop)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(kPollMilliseconds);
    while (!thread.isFinished() && clock.elapsed() < kQuietMilliseconds)
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    return thread.isFinished();
}

// The box: a text, a progress bar and Cancel. Cancel, Esc and closing it
// only ask the work to stop; the box itself goes only when the work has
// ended, so the window behind it takes no input while the work may still
// read what the window would change.
class LongWorkBox : public QDialog
{
public:
    LongWorkBox(const LongWork& work, std::function<void()> onStop, QWidget* parent)
        : QDialog(parent), m_stoppingText(work.stoppingText), m_onStop(std::move(onStop))
    {
        setObjectName(QStringLiteral("LongWorkBox"));
        setWindowTitle(QApplication::applicationName());
        setWindowModality(Qt::ApplicationModal);
        m_label = new QLabel(work.text, this);
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, 100);
        m_bar->setValue(0);
        m_cancel = new QPushButton(QApplication::translate("QProgressDialog", "Cancel"), this);
        m_cancel->setObjectName(QStringLiteral("LongWorkCancel"));
        connect(m_cancel, &QPushButton::clicked, this, [this] { stop(); });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(m_cancel);
        buttons->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_label);
        layout->addWidget(m_bar);
        layout->addLayout(buttons);
        setMinimumWidth(300);
    }

    void setPercent(int percent) { m_bar->setValue(percent); }
    bool isStopping() const { return m_stopping; }
    // Closes the box for good: the work has ended.
    void finish()
    {
        m_finished = true;
        hide();
    }

    // Esc.
    void reject() override { stop(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_finished) {
            event->accept();
            return;
        }
        event->ignore();
        stop();
    }

private:
    void stop()
    {
        if (m_stopping)
            return;
        m_stopping = true;
        if (!m_stoppingText.isEmpty())
            m_label->setText(m_stoppingText);
        m_cancel->setEnabled(false);
        m_onStop();
    }

    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_stoppingText;
    std::function<void()> m_onStop;
    bool m_stopping = false;
    bool m_finished = false;
};

void waitInBox(const LongWork& work, Shared& shared, QThread& thread, QEventLoop& loop)
{
    // The box asks for a choice (Cancel): the arrow, not the wait cursor,
    // until the user has chosen.
    std::optional<NormalCursorWhileAsking> normalCursor;
    normalCursor.emplace();
    LongWorkBox box(
        work,
        [&] {
            shared.cancelled = true;
            normalCursor.reset();
        },
        QApplication::activeWindow());
    int shown = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const int percent = percentOf(shared);
        if (percent == shown)
            return;
        shown = percent;
        box.setPercent(percent);
        if (work.showPercent)
            work.showPercent(percent);
    });
    poll.start(kPollMilliseconds);
    box.show();
    if (!thread.isFinished())
        loop.exec();
    box.finish();
}

} // namespace

void RunLongWorkInBox(const LongWork& work)
{
    const BusyCursor busy;
    // Lives until the thread has ended: the function waits for it below.
    Shared shared;
    std::unique_ptr<QThread> thread(QThread::create([&work, &shared] {
        try {
            work.run([&shared](qint64 done, qint64 total) {
                shared.done = done;
                shared.total = total;
                if (shared.cancelled)
                    throw WorkCancelled();
            });
        } catch (...) {
            shared.failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (!endedQuietly(*thread, loop))
        waitInBox(work, shared, *thread, loop);
    thread->wait();
    if (shared.failure)
        std::rethrow_exception(shared.failure);
}
