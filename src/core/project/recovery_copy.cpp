#include "core/project/recovery_copy.h"

#include "core/files/project_file.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 50;
// A failed copy is tried again after this long at the soonest.
constexpr int kRetryMs = 5000;

const QString kFileKey = QStringLiteral("file");
const QString kTitleKey = QStringLiteral("title");
const QString kDiskKey = QStringLiteral("disk");

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString decoded(const QString& value)
{
    return QUrl::fromPercentEncoding(value.toLatin1());
}

QString lockPathOf(const QString& folder, const QString& id)
{
    return folder + QLatin1Char('/') + id + QStringLiteral(".lock");
}

void readInfo(const QString& infoFile, RecoveryCopy& copy)
{
    QFile file(infoFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = QString::fromLatin1(line.left(equals));
        const QString value = decoded(QString::fromLatin1(line.mid(equals + 1)));
        if (key == kFileKey)
            copy.projectFile = value;
        else if (key == kTitleKey)
            copy.title = value;
        else if (key == kDiskKey)
            copy.diskState = FileFingerprint::fromText(value);
    }
}

// The child's whole work: only calls that are safe after fork() in a
// program with threads. Never returns.
[[noreturn]] void writeCopyInChild(const Table& table, const char* part, const char* data,
                                   char* buffer)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    const int fd = ::open(part, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteProjectFileBytes(table, fd, buffer, kProjectFileBufferSize) &&
                   ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0)
        written = false;
    written = written && ::rename(part, data) == 0;
    ::_exit(written ? 0 : 1);
}

} // namespace

QString RecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

QList<RecoveryCopy> LeftRecoveryCopies()
{
    const QString folder = RecoveryFolder();
    QList<RecoveryCopy> copies;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.qlx")}, QDir::Files,
                                                           QDir::Time | QDir::Reversed);
    for (const QFileInfo& data : files) {
        RecoveryCopy copy;
        copy.id = data.completeBaseName();
        // The run that writes a copy holds its lock while it lives.
        QLockFile lock(lockPathOf(folder, copy.id));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        copy.dataFile = data.filePath();
        copy.written = data.lastModified();
        copy.title = copy.id;
        readInfo(folder + QLatin1Char('/') + copy.id + QStringLiteral(".info"), copy);
        copies << copy;
    }
    return copies;
}

void DeleteRecoveryCopy(const RecoveryCopy& copy)
{
    const QString folder = QFileInfo(copy.dataFile).path();
    QFile::remove(copy.dataFile);
    QFile::remove(folder + QLatin1Char('/') + copy.id + QStringLiteral(".info"));
    QFile::remove(copy.dataFile + QStringLiteral(".part"));
}

RecoveryKeeper::RecoveryKeeper(Project& project, QObject* parent)
    : QObject(parent), m_project(project)
{
    m_id = QStringLiteral("%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString folder = RecoveryFolder();
    m_dataFile = folder + QLatin1Char('/') + m_id + QStringLiteral(".qlx");
    m_infoFile = folder + QLatin1Char('/') + m_id + QStringLiteral(".info");
    m_partFile = m_dataFile + QStringLiteral(".part");
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout(this, &RecoveryKeeper::startCopy);
    m_poll.setInterval(kPollMs);
    m_poll.callOnTimeout(this, &RecoveryKeeper::pollWriter);
    // Every operation that changes the table records a step in the history
    // (an edit in the grid sends no tableChanged: the grid follows the change
    // it returns); the readers and whole new tables send tableChanged.
    connect(&m_project, &Project::tableChanged, this, &RecoveryKeeper::tableChanged);
    connect(&m_project, &Project::historyChanged, this, &RecoveryKeeper::tableChanged);
    connect(&m_project, &Project::modifiedChanged, this, &RecoveryKeeper::modifiedChanged);
}

RecoveryKeeper::~RecoveryKeeper()
{
    // A copy under way finishes on its own; only the child is reaped when
    // it is done already.
    if (m_child > 0)
        ::waitpid(m_child, nullptr, WNOHANG);
}

int RecoveryKeeper::intervalMs() const
{
    return m_project.settings().recoveryCopySeconds * 1000;
}

void RecoveryKeeper::tableChanged()
{
    if (!m_project.isModified())
        return;
    if (!m_dirtySince.isValid())
        m_dirtySince.start();
    schedule();
}

void RecoveryKeeper::modifiedChanged(bool modified)
{
    if (modified) {
        tableChanged();
        return;
    }
    // Nothing unsaved: no copy.
    m_timer.stop();
    m_dirtySince.invalidate();
    stopWriter();
    removeFiles();
}

// The copy starts so that it is on disk at most the interval after the
// oldest change it lacks, allowing for as long as the last copy took.
void RecoveryKeeper::schedule()
{
    const int interval = intervalMs();
    if (interval <= 0 || !m_dirtySince.isValid() || m_child > 0)
        return;
    const qint64 due = std::max<qint64>(0, interval - 2 * m_lastWriteMs - m_dirtySince.elapsed());
    // The oldest change not in a copy only gets older: a timer already
    // running is due no later than a new one would be.
    if (!m_timer.isActive())
        m_timer.start(int(due));
}

bool RecoveryKeeper::takeOwnership()
{
    if (m_ownership)
        return true;
    if (!QDir().mkpath(RecoveryFolder()))
        return false;
    auto lock = std::make_unique<QLockFile>(lockPathOf(RecoveryFolder(), m_id));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_ownership = std::move(lock);
    return true;
}

QString RecoveryKeeper::infoText() const
{
    return kFileKey + QLatin1Char('=') + encoded(m_project.fileName()) + QLatin1Char('\n') +
           kTitleKey + QLatin1Char('=') + encoded(m_project.title()) + QLatin1Char('\n') +
           kDiskKey + QLatin1Char('=') + encoded(m_project.diskState().toText()) +
           QLatin1Char('\n');
}

// What the copy belongs to, written before the copy itself. When that
// changes, the old copy goes first: a copy on disk always belongs to the
// description beside it.
bool RecoveryKeeper::writeInfo()
{
    const QString info = infoText();
    if (info == m_infoWritten && QFileInfo::exists(m_infoFile))
        return true;
    QFile::remove(m_dataFile);
    QSaveFile file(m_infoFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(info.toLatin1()) < 0 || !file.commit())
        return false;
    m_infoWritten = info;
    return true;
}

void RecoveryKeeper::startCopy()
{
    if (!m_project.isModified() || m_child > 0 || !m_dirtySince.isValid())
        return;
    if (!takeOwnership() || !writeInfo()) {
        m_timer.start(std::max(intervalMs(), kRetryMs));
        return;
    }
    if (!m_buffer)
        m_buffer.reset(new char[kProjectFileBufferSize]);
    const QByteArray part = QFile::encodeName(m_partFile);
    const QByteArray data = QFile::encodeName(m_dataFile);
    m_writing.start();
    const pid_t child = ::fork();
    if (child == 0)
        writeCopyInChild(m_project.table(), part.constData(), data.constData(), m_buffer.get());
    if (child < 0) {
        m_timer.start(std::max(intervalMs(), kRetryMs));
        return;
    }
    // Changes from now on are in no copy yet.
    m_dirtySince.invalidate();
    m_child = child;
    m_poll.start();
}

void RecoveryKeeper::pollWriter()
{
    if (m_child <= 0)
        return;
    int status = 0;
    const pid_t ended = ::waitpid(m_child, &status, WNOHANG);
    if (ended == 0)
        return;
    writerEnded(ended == m_child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void RecoveryKeeper::writerEnded(bool succeeded)
{
    m_child = 0;
    m_poll.stop();
    m_lastWriteMs = m_writing.elapsed();
    if (succeeded) {
        emit copyWritten();
    } else {
        QFile::remove(m_partFile);
        if (!m_dirtySince.isValid())
            m_dirtySince.start();
    }
    schedule();
}

void RecoveryKeeper::waitForWriter()
{
    if (m_child <= 0)
        return;
    int status = 0;
    const pid_t ended = ::waitpid(m_child, &status, 0);
    writerEnded(ended == m_child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void RecoveryKeeper::stopWriter()
{
    if (m_child <= 0)
        return;
    ::kill(m_child, SIGKILL);
    ::waitpid(m_child, nullptr, 0);
    m_child = 0;
    m_poll.stop();
    QFile::remove(m_partFile);
}

void RecoveryKeeper::removeFiles()
{
    QFile::remove(m_dataFile);
    QFile::remove(m_infoFile);
    QFile::remove(m_partFile);
    m_infoWritten.clear();
}

bool RecoveryKeeper::writeNow()
{
    if (!m_project.isModified())
        return true;
    m_timer.stop();
    stopWriter();
    if (!takeOwnership() || !writeInfo())
        return false;
    try {
        SaveToProjectFile(m_project.table(), m_dataFile);
    } catch (const UserError&) {
        return false;
    }
    m_dirtySince.invalidate();
    emit copyWritten();
    return true;
}

void RecoveryKeeper::discard()
{
    m_timer.stop();
    m_dirtySince.invalidate();
    stopWriter();
    removeFiles();
    m_ownership.reset();
}

void RecoveryKeeper::adopt(const RecoveryCopy& copy)
{
    if (!takeOwnership())
        return;
    stopWriter();
    // The recovered copy is this run's copy until the next one replaces it.
    QFile::remove(m_dataFile);
    if (!writeInfo() || !QFile::rename(copy.dataFile, m_dataFile))
        return;
    DeleteRecoveryCopy(copy);
}

bool OfferLeftRecoveryCopies(Project& project, RecoveryKeeper& keeper,
                             const std::function<RecoveryChoice(const QString& text)>& ask)
{
    TextLookup& texts = project.texts();
    for (const RecoveryCopy& copy : LeftRecoveryCopies()) {
        const QString when = QLocale().toString(copy.written, QLocale::ShortFormat);
        // clang-format off
        const QString text = texts.LookupText(QStringLiteral("Quellary was not closed properly. Recover the unsaved changes of %1 from %2?"))
                                 .arg(copy.projectName(), when);
        // clang-format on
        switch (ask(text)) {
        case RecoveryChoice::Recover:
            project.Recover(copy.dataFile, copy.projectFile, copy.title, copy.diskState);
            keeper.adopt(copy);
            return true;
        case RecoveryChoice::Discard:
            // clang-format off
            if (project.questions().confirm(texts.LookupText(QStringLiteral("Delete the recovery copy? The unsaved changes of %1 are then lost."))
                                                .arg(copy.projectName())) == Questions::Answer::Yes)
                DeleteRecoveryCopy(copy);
            // clang-format on
            break;
        case RecoveryChoice::Later:
            break;
        }
    }
    return false;
}
