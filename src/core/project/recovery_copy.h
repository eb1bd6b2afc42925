#pragma once

#include "core/files/file_fingerprint.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

#include <sys/types.h>

class Project;

// A recovery copy that a run left behind: the unsaved table as a project
// file, and what it belongs to.
struct RecoveryCopy
{
    QString id;
    QString dataFile;          // the table, in the project file format
    QString projectFile;       // the project's own file; empty for one never saved
    QString title;             // the document's title then
    FileFingerprint diskState; // the project file as last opened or saved
    QDateTime written;         // when the copy was written

    // The project's file name, or its title for one without a file.
    QString projectName() const { return projectFile.isEmpty() ? title : projectFile; }
};

// The folder of the recovery copies: "recovery" in the user's data folder
// of the program (QStandardPaths::AppDataLocation), never beside a catalogue.
QString RecoveryFolder();
// The copies whose run is over: a run holds the lock of its own copy for as
// long as it lives, so copies of other running copies of the program are
// not listed. Oldest first.
QList<RecoveryCopy> LeftRecoveryCopies();
// Deletes a left copy for good.
void DeleteRecoveryCopy(const RecoveryCopy& copy);

// Keeps a recovery copy of the project's table while it holds unsaved
// changes, at most DocumentSettings::recoveryCopySeconds behind (0: none
// while the program runs), and none once nothing is unsaved.
//
// The copy is a snapshot of the moment it starts: the program forks, and
// the child process, which shares the parent's memory as it was at the fork
// (copy-on-write), writes the table to "<id>.qlx.part" and renames it to
// "<id>.qlx" while the window goes on at once. The child only reads memory
// and calls write(), fsync(), rename() and _exit() with a buffer allocated
// before the fork, all safe after fork() in a program with threads. A kill
// at any moment leaves the previous copy or the new one, each whole.
class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    explicit RecoveryKeeper(Project& project, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // Writes the copy now and waits until it is on disk, when the project
    // holds unsaved changes (the end of a session, a termination signal).
    // False when it could not be written.
    bool writeNow();
    // A normal end of the program: no copy stays.
    void discard();
    // Makes a left copy this run's own, after it was recovered: it is kept
    // up to date from now on, and deleted when the changes are saved.
    void adopt(const RecoveryCopy& copy);

    QString dataFile() const { return m_dataFile; }
    // Whether a copy is being written in the background.
    bool isWriting() const { return m_child > 0; }
    // Waits for the copy being written, for tests and benchmarks.
    void waitForWriter();

signals:
    // A copy reached the disk.
    void copyWritten();

private:
    void tableChanged();
    void modifiedChanged(bool modified);
    void schedule();
    void startCopy();
    void pollWriter();
    void writerEnded(bool succeeded);
    void stopWriter();
    void removeFiles();
    bool takeOwnership();
    bool writeInfo();
    QString infoText() const;
    int intervalMs() const;

    Project& m_project;
    QString m_id;
    QString m_dataFile;
    QString m_infoFile;
    QString m_partFile;
    std::unique_ptr<QLockFile> m_ownership;
    std::unique_ptr<char[]> m_buffer;
    QString m_infoWritten;
    QTimer m_timer;
    QTimer m_poll;
    QElapsedTimer m_dirtySince; // valid while a change is in no copy yet
    QElapsedTimer m_writing;
    qint64 m_lastWriteMs = 0;
    pid_t m_child = 0;
};

// At start-up: offers each left copy through `ask`. Recover reads it into
// the project as its unsaved state (the project's file name kept, the
// change flag set) and makes it the keeper's own; Discard deletes it after
// a second question; Later keeps it for the next start. Ends after the
// first copy recovered; true then.
enum class RecoveryChoice
{
    Recover,
    Discard,
    Later
};
bool OfferLeftRecoveryCopies(Project& project, RecoveryKeeper& keeper,
                             const std::function<RecoveryChoice(const QString& text)>& ask);
