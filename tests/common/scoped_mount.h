#pragma once

#include <QByteArray>
#include <QString>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

// A file system mounted on a folder for as long as it lives. The test first
// takes a mount table of its own where the system allows, so nothing it
// mounts is seen outside, nor left behind should the test die.
class ScopedMount
{
public:
    ScopedMount(const QByteArray& folder, const char* type, const char* options = nullptr)
        : m_folder(folder)
    {
        static const bool ownTable =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        Q_UNUSED(ownTable);
        m_mounted = ::mount(type, folder.constData(), type, 0, options) == 0;
        if (!m_mounted)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~ScopedMount()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_error;
};
