#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Tells other running copies of the program that this one has a project
// file open. The lock lives in the user's runtime folder under a name made
// from the file's canonical path, never beside the catalogue; it names the
// process that holds it, so a copy that crashed or was killed holds nothing
// (the next one finds the process gone and takes the lock over).
class ProjectFileLock
{
public:
    ~ProjectFileLock() = default; // releases the lock
    ProjectFileLock(const ProjectFileLock&) = delete;
    ProjectFileLock& operator=(const ProjectFileLock&) = delete;

    struct Taken
    {
        // Nothing when another running copy holds the file, or when there
        // is no usable runtime folder (then the check before each save
        // alone guards the file).
        std::unique_ptr<ProjectFileLock> lock;
        bool heldElsewhere = false;
    };
    static Taken take(const QString& fileName);

    // Whether this lock is the one of that file (under any of its names).
    bool isFor(const QString& fileName) const;

    // The lock's name for a file: "<runtime>/quellary-<hash of the
    // canonical path>.lock"; empty without a runtime folder.
    static QString lockPathFor(const QString& fileName);

private:
    ProjectFileLock(const QString& lockPath, const QString& canonicalName);

    QLockFile m_lock;
    QString m_canonicalName;
};
