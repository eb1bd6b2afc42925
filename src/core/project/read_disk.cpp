#include "core/project/read_disk.h"

#include "core/base/checked_build.h"
#include "core/document/one_line_text.h"
#include "core/project/project.h"
#include "core/project/undo_table_steps.h"
#include "core/readers/entry_facts_text.h"
#include "core/readers/file_masks.h"
#include "core/readers/folder_walk.h"
#include "core/settings/text_lookup.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace {

// How long one turn may append rows before the event loop gets the thread
// back, and how often an idle run looks for new entries.
constexpr int kTurnBudgetMs = 8;
constexpr int kPollMs = 10;
// The status changes at most this often.
constexpr int kStatusIntervalMs = 50;
// The walk waits while this many entries wait to be appended, so a fast walk
// on a huge tree never holds the whole tree in memory.
constexpr std::size_t kMaxPending = 1 << 16;
// Rows appended between two looks at the clock.
constexpr std::size_t kChunk = 512;

// Under the thread checker of the test builds, a room of hundreds of
// megabytes costs seconds a run (checked_build.h); there the table grows as
// it goes, which changes nothing the checker looks at.
constexpr bool kRoomUpFront = !kThreadCheckedBuild;

bool isDataColumn(const Table& table, int column)
{
    return column >= 1 && column < table.columnCount();
}

} // namespace

ReadDiskTexts ReadDiskTexts::from(const TextLookup& lookup)
{
    ReadDiskTexts texts;
    texts.reading = lookup.LookupText(texts.reading);
    texts.files = lookup.LookupText(texts.files);
    texts.finished = lookup.LookupText(texts.finished);
    return texts;
}

QString ReadDiskTexts::readingStatus(int count) const
{
    return reading + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') + files;
}

QString ReadDiskTexts::finishedStatus(int count) const
{
    return finished + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') + files;
}

// One entry as the table takes it: the text of its full path when that is
// written, else of its name when that is, with the name at the end.
struct ReadDisk::Found
{
    QByteArray text;
    qsizetype nameAt = 0;
    EntryFacts facts; // only when the run writes size or date

    QByteArrayView path() const { return text; }
    QByteArrayView name() const { return QByteArrayView(text).sliced(nameAt); }
};

// What the walk's thread and this object's thread share.
struct ReadDisk::Shared
{
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable roomFreed;
    std::vector<Found> pending; // found, not yet taken
    bool done = false;          // the walk has ended
};

// The walk's thread. It only touches the shared state, never the table.
struct ReadDisk::Worker
{
    std::shared_ptr<Shared> shared;
    std::thread thread;

    Worker(std::shared_ptr<Shared> state, const ReadDiskRequest& request)
        : shared(std::move(state)),
          thread(&Worker::run, shared, SearchPattern(request.folder, request.mask),
                 request.subfolders, request.facts)
    {}
    ~Worker()
    {
        shared->stop = true;
        shared->roomFreed.notify_all();
        thread.join();
    }

    static void run(std::shared_ptr<Shared> shared, QString pattern, bool subfolders,
                    ReadDiskFacts facts)
    {
        const auto found = [&](QByteArrayView folder, QByteArrayView name,
                               const EntryFacts& entryFacts) {
            Found entry;
            if (facts.filePath) {
                entry.text.reserve(folder.size() + name.size());
                entry.text.append(folder).append(name);
                entry.nameAt = folder.size();
            } else if (facts.fileName) {
                entry.text = name.toByteArray();
            }
            // Names may hold TAB, CR or LF; a cell holds one line.
            BlankControlBytes(entry.text);
            entry.facts = entryFacts;
            std::unique_lock lock(shared->mutex);
            shared->roomFreed.wait(
                lock, [&] { return shared->pending.size() < kMaxPending || shared->stop; });
            shared->pending.push_back(std::move(entry));
        };
        if (facts.wantsEntryFacts())
            WalkFoldersWithFacts(pattern, subfolders, shared->stop, found);
        else
            WalkFolders(pattern, subfolders, shared->stop,
                        [&](QByteArrayView folder, QByteArrayView name) {
                            found(folder, name, EntryFacts{});
                        });
        std::lock_guard lock(shared->mutex);
        shared->done = true;
    }
};

ReadDisk::ReadDisk(Project& project, QObject* parent)
    : QObject(parent), m_project(project), m_table(project.table())
{
    connect(&m_turnTimer, &QTimer::timeout, this, &ReadDisk::turn);
    connect(this, &ReadDisk::tableChanged, &project, &Project::changed);
    connect(this, &ReadDisk::statusChanged, &project, &Project::setStatusText);
}

ReadDisk::~ReadDisk() = default;

bool ReadDisk::start(const ReadDiskRequest& request)
{
    if (m_reading)
        return false;
    m_project.markModified();
    // The whole run is one step of the history, whatever it appends.
    m_project.record(std::make_unique<AppendedRowsStep>("Read Disk", m_table));
    m_request = request;
    m_driveUtf8 = request.driveText.toUtf8();
    m_reading = true;
    m_stopRequested = false;
    m_found = 0;
    m_numberedRows = 1;
    m_problem.clear();
    m_sinceStatus.invalidate();
    m_ready.clear();
    m_readyPos = 0;
    m_walkDone = false;
    makeRoom();
    m_shared = std::make_shared<Shared>();
    m_worker = std::make_unique<Worker>(m_shared, request);
    m_turnTimer.start(kPollMs);
    return true;
}

// Growing the table's cells during a run would move them all now and then,
// which at a million rows stalls the interface for a third of a second. So
// room for as many rows as the table may hold is made once, before the walk:
// room never written is address space only and costs no memory. Where the
// system will not give that much, it gives less, and the table grows as usual.
void ReadDisk::makeRoom()
{
    if (!kRoomUpFront)
        return;
    const qint64 rows = m_table.rowCount();
    qint64 room = Table::kMaxCells / std::max(1, m_table.columnCount());
    while (room > rows) {
        try {
            m_table.reserveRows(int(room));
            return;
        } catch (const std::bad_alloc&) {
            room = rows + (room - rows) / 2;
        }
    }
}

void ReadDisk::stop()
{
    if (!m_reading || m_stopRequested)
        return;
    m_stopRequested = true;
    m_shared->stop = true;
    m_shared->roomFreed.notify_all();
    m_turnTimer.start(0);
}

void ReadDisk::turn()
{
    if (!m_reading)
        return;
    if (m_stopRequested) {
        finish();
        return;
    }
    QElapsedTimer budget;
    budget.start();
    const int firstRow = m_table.rowCount();
    int appended = 0;
    std::size_t first = 0;
    std::size_t count = 0;
    while (appended < m_rowsPerTurn && budget.elapsed() < kTurnBudgetMs &&
           takeReady(first, count)) {
        count = std::min({count, kChunk, std::size_t(m_rowsPerTurn - appended)});
        const int added = appendRows(first, count);
        appended += added;
        if (added < int(count)) {
            m_stopRequested = true; // the table is full
            break;
        }
    }
    if (appended > 0) {
        emit tableChanged(TableChange::rowsInserted(firstRow, appended));
        showRunningStatus();
    }
    const bool backlog = m_readyPos < m_ready.size();
    if (m_stopRequested || (m_walkDone && !backlog))
        finish();
    else
        m_turnTimer.start(backlog ? 0 : kPollMs);
}

// The next entries to append, refilled from the walk when used up; false when
// none are waiting.
bool ReadDisk::takeReady(std::size_t& first, std::size_t& count)
{
    if (m_readyPos == m_ready.size()) {
        m_ready.clear();
        m_readyPos = 0;
        {
            std::lock_guard lock(m_shared->mutex);
            m_ready.swap(m_shared->pending);
            m_walkDone = m_shared->done;
        }
        m_shared->roomFreed.notify_all();
    }
    first = m_readyPos;
    count = m_ready.size() - m_readyPos;
    return count > 0;
}

// Appends rows for the ready entries first .. first + count - 1, as far as the
// table's size limit allows (keeping room for the finish's empty row);
// returns how many.
int ReadDisk::appendRows(std::size_t first, std::size_t count)
{
    const int rows = m_table.rowCount();
    const qint64 maxRows = Table::kMaxCells / std::max(1, m_table.columnCount());
    const auto room = std::size_t(std::max<qint64>(0, maxRows - rows - 1));
    if (count > room) {
        m_problem = Table::tooLargeText(m_table.columnCount(), qint64(rows) + qint64(room) + 2);
        count = room;
    }
    m_table.insertRows(rows, int(count));
    m_table.renumberFrom(m_numberedRows);
    m_numberedRows = m_table.rowCount();
    for (std::size_t i = 0; i < count; ++i)
        writeFacts(rows + int(i), m_ready[first + i]);
    m_readyPos += count;
    m_found += int(count);
    return int(count);
}

void ReadDisk::writeFacts(int row, const Found& entry)
{
    const ReadDiskFacts& facts = m_request.facts;
    if (facts.driveName && isDataColumn(m_table, facts.driveColumn))
        m_table.setCellUtf8(facts.driveColumn, row, m_driveUtf8);
    if (facts.fileName && isDataColumn(m_table, facts.nameColumn))
        m_table.setCellUtf8(facts.nameColumn, row, entry.name());
    if (facts.filePath && isDataColumn(m_table, facts.pathColumn))
        m_table.setCellUtf8(facts.pathColumn, row, entry.path());
    // A folder has no size of its own to show; an entry that could not be
    // looked at has neither.
    if (facts.fileSize && isDataColumn(m_table, facts.sizeColumn) && entry.facts.known &&
        !entry.facts.isFolder)
        m_table.setCellUtf8(facts.sizeColumn, row, FileSizeText(entry.facts.size));
    if (facts.modified && isDataColumn(m_table, facts.modifiedColumn) && entry.facts.known)
        m_table.setCellUtf8(facts.modifiedColumn, row, ModifiedText(entry.facts.modified));
}

void ReadDisk::showRunningStatus()
{
    if (m_sinceStatus.isValid() && m_sinceStatus.elapsed() < kStatusIntervalMs)
        return;
    m_sinceStatus.start();
    // The status is raised before its entry joins the count.
    emit statusChanged(m_request.texts.readingStatus(m_found - 1));
}

void ReadDisk::finish()
{
    m_turnTimer.stop();
    retireWorker();
    m_ready.clear();
    m_readyPos = 0;

    const int row = m_table.rowCount();
    if (Table::fitsLimit(m_table.columnCount(), qint64(row) + 1)) {
        m_table.insertRows(row, 1);
        m_table.renumberFrom(m_numberedRows);
        emit tableChanged(TableChange::rowsInserted(row, 1));
    } else if (m_problem.isEmpty()) {
        m_problem = Table::tooLargeText(m_table.columnCount(), qint64(row) + 1);
    }
    m_reading = false;
    emit statusChanged(m_request.texts.finishedStatus(m_found));
    sizeColumnsIfAsked();
    emit finished(m_found, m_problem);
}

void ReadDisk::sizeColumnsIfAsked()
{
    if (!m_project.settings().autoSizeAfterReadDisk || !m_columnTextWidth)
        return;
    SizeFactColumns(m_table, m_request.facts, m_columnTextWidth());
    emit tableChanged(TableChange::everything());
}

// A stopped walk may still be inside a slow directory call: it is left to end
// on its own and joined later, so Stop and Close never wait for it.
void ReadDisk::retireWorker()
{
    m_shared->stop = true;
    m_shared->roomFreed.notify_all();
    std::erase_if(m_retired, [](const std::unique_ptr<Worker>& worker) {
        std::lock_guard lock(worker->shared->mutex);
        return worker->shared->done;
    });
    if (m_worker)
        m_retired.push_back(std::move(m_worker));
}

void SizeFactColumns(Table& table, const ReadDiskFacts& facts, const Table::TextWidth& textWidth)
{
    if (facts.driveName && isDataColumn(table, facts.driveColumn))
        table.sizeColumn(facts.driveColumn, textWidth);
    if (facts.fileName && isDataColumn(table, facts.nameColumn))
        table.sizeColumn(facts.nameColumn, textWidth);
    if (facts.filePath && isDataColumn(table, facts.pathColumn))
        table.sizeColumn(facts.pathColumn, textWidth);
    if (facts.fileSize && isDataColumn(table, facts.sizeColumn))
        table.sizeColumn(facts.sizeColumn, textWidth);
    if (facts.modified && isDataColumn(table, facts.modifiedColumn))
        table.sizeColumn(facts.modifiedColumn, textWidth);
}
