/*
 * Lets one process at a time hold a project, through a lock file in the runtime directory named
 * after a hash of the project's canonical name. take tries once without waiting and returns either
 * the owning object or whether someone else holds the lock; isFor compares canonical names, so
 * another path to the same file matches.
 */
#include "core/files/project_file_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString canonicalName(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the cleaned absolute path is
    // used.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

ProjectFileLock::ProjectFileLock(const QString& lockPath, const QString& canonical)
    : m_lock(lockPath), m_canonicalName(canonical)
{
    // Only a process that is gone gives its lock up, however long it held it.
    m_lock.setStaleLockTime(0);
}

QString ProjectFileLock::lockPathFor(const QString& fileName)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    const QByteArray key =
        QCryptographicHash::hash(canonicalName(fileName).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return runtime + QStringLiteral("/quellary-") + QString::fromLatin1(key) +
           QStringLiteral(".lock");
}

ProjectFileLock::Taken ProjectFileLock::take(const QString& fileName)
{
    const QString path = lockPathFor(fileName);
    if (path.isEmpty())
        return {};
    std::unique_ptr<ProjectFileLock> lock(new ProjectFileLock(path, canonicalName(fileName)));
    if (lock->m_lock.tryLock(0))
        return {std::move(lock), false};
    // True only when another holder has it, not when the lock file could not be created.
    return {nullptr, lock->m_lock.error() == QLockFile::LockFailedError};
}

bool ProjectFileLock::isFor(const QString& fileName) const
{
    return canonicalName(fileName) == m_canonicalName;
}
