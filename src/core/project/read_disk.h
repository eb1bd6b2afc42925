#pragma once

#include "core/document/table.h"
#include "core/document/table_change.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// Which facts about each entry a reading run writes, and into which column.
// Facts aimed at a column the table does not have (or at the numbering
// column) are not written.
class Project;
class TextLookup;

struct ReadDiskFacts
{
    bool driveName = false;
    int driveColumn = 1;
    bool fileName = true;
    int nameColumn = 2;
    bool filePath = true;
    int pathColumn = 4;
    // Beyond the three facts of the dialog's first design: the entry's size
    // (none for a folder) and its modification time.
    bool fileSize = true;
    int sizeColumn = 3;
    bool modified = false;
    int modifiedColumn = 5;

    // The walk looks at each entry itself only for these.
    bool wantsEntryFacts() const { return fileSize || modified; }
};

// The running and final status texts, English unless the dialog passes the
// translated ones.
struct ReadDiskTexts
{
    QString reading = QStringLiteral("Reading:");
    QString files = QStringLiteral("files.");
    QString finished = QStringLiteral("Finished reading:");

    // The texts in the interface language in force.
    static ReadDiskTexts from(const TextLookup& lookup);
    // "Reading: 12 files." and "Finished reading: 12 files.".
    QString readingStatus(int count) const;
    QString finishedStatus(int count) const;
};

struct ReadDiskRequest
{
    QString folder;                       // the folder read
    QString mask = QStringLiteral("*.*"); // one or more masks separated by ";"
    bool subfolders = false;
    QString driveText; // what "Drive Name" writes: the drive box's display text
    ReadDiskFacts facts;
    ReadDiskTexts texts;
};

// One reading run at a time into a table: walks the folder tree and appends a
// row per entry found, driven by the event loop it lives in.
//
// The walk runs on a thread of its own; the rows are appended on this
// object's thread, in batches between event-loop turns, each batch reported
// as rows inserted. Every entry appends one row numbered in column 0 and
// writes the checked facts in the order drive, name, path, size, modified (a
// later fact aimed at the same column wins). The status follows the last entry appended,
// "Reading: N files." with N counted before that entry, at most every 50 ms.
// When the walk ends, or after a stop request, one more empty row is
// appended, the status becomes "Finished reading: N files." and finished()
// is raised: always, once per run. Before that the facts' columns are sized
// when the option asks for it.
class ReadDisk : public QObject
{
    Q_OBJECT
public:
    // Appends to the project's table; the project hears of every change and
    // status text, so that its view follows.
    explicit ReadDisk(Project& project, QObject* parent = nullptr);
    ~ReadDisk() override;

    // Starts a run and returns at once; sets ProjectModified. False (and
    // nothing done) while a run is under way.
    bool start(const ReadDiskRequest& request);
    // The stop request: no row is appended after it, and the finish follows
    // at the next turn of the event loop. Nothing while idle.
    void stop();
    bool isReading() const { return m_reading; }
    // The entries appended by the current or the last run.
    int foundCount() const { return m_found; }

    // The most rows appended in one turn of the event loop; by default as many
    // as a few milliseconds allow.
    void setRowsPerTurn(int rows) { m_rowsPerTurn = std::max(1, rows); }

    // The table font's text measure at the end of a run, for the sizing of
    // the facts' columns when the option "Auto Size Cells After Reading
    // Disks" is on. Without one no column is sized.
    using TextWidthSource = std::function<Table::TextWidth()>;
    void setColumnTextWidth(TextWidthSource source) { m_columnTextWidth = std::move(source); }

signals:
    // Rows were appended to the table.
    void tableChanged(const TableChange& change);
    void statusChanged(const QString& text);
    // The run ended: `problem` is empty, or says why it ended early (the
    // table would have grown beyond its size limit).
    void finished(int count, const QString& problem);

private:
    struct Found;
    struct Shared;
    struct Worker;

    void makeRoom();
    void turn();
    bool takeReady(std::size_t& first, std::size_t& count);
    int appendRows(std::size_t first, std::size_t count);
    void writeFacts(int row, const Found& entry);
    void showRunningStatus();
    void finish();
    void sizeColumnsIfAsked();
    void retireWorker();

    Project& m_project;
    Table& m_table;
    ReadDiskRequest m_request;
    QByteArray m_driveUtf8;
    bool m_reading = false;
    bool m_stopRequested = false;
    int m_found = 0;
    int m_numberedRows = 1; // rows before this one are numbered
    int m_rowsPerTurn = std::numeric_limits<int>::max();
    TextWidthSource m_columnTextWidth;
    QString m_problem;
    QTimer m_turnTimer;
    QElapsedTimer m_sinceStatus;

    std::shared_ptr<Shared> m_shared; // with the walk under way
    std::vector<Found> m_ready;       // taken from the walk, not yet appended
    std::size_t m_readyPos = 0;
    bool m_walkDone = false; // nothing more comes after m_ready
    std::unique_ptr<Worker> m_worker;
    std::vector<std::unique_ptr<Worker>> m_retired; // stopped walks still ending
};

// The optional sizing after a run: each column of a checked fact is sized to
// its widest text, in the order drive, name, path, size, modified.
void SizeFactColumns(Table& table, const ReadDiskFacts& facts, const Table::TextWidth& textWidth);
