/*
 * Adds a disc's tracks to a table as rows and later fills in what a conversation event brings.
 * AppendTrackRows() has to run first: it records the rows it made in a TrackRows, and
 * ApplyCddbEvent() writes only inside that range. The range is cut to the table's current row
 * count each time, as rows may have gone in between. Both return a TableChange that tells the
 * caller which part of the table was touched.
 */
#include "core/readers/track_rows.h"

#include "core/app/user_error.h"
#include "core/readers/cddb_conversation.h"
#include "core/readers/disc_id.h"

#include <algorithm>
#include <charconv>

namespace {

void setCellIfPresent(Table& table, int column, int row, const QString& text)
{
    if (table.isValidCell(column, row))
        table.setCell(column, row, text);
}

// Whether column 0 of the rows before `end` already holds what renumbering
// writes there (1, 2, 3 ... from row 1).
bool numberedUpTo(const Table& table, int end)
{
    char digits[16];
    // Row 0 is left out of the check. The comparison is on exact text, so "01" in row 1 counts as
    // misnumbered.
    for (int row = 1; row < end; ++row) {
        // to_chars writes no terminating zero; the length comes from the returned pointer.
        const auto last = std::to_chars(digits, digits + sizeof digits, row).ptr;
        if (table.cellUtf8(0, row) != QByteArrayView(digits, last - digits))
            return false;
    }
    return true;
}

TableChange writeMatch(Table& table, const TrackRows& rows, const CddbEvent& match)
{
    const int end = std::min(rows.end, table.rowCount());
    if (rows.first >= end)
        return TableChange::none();
    for (int row = rows.first; row < end; ++row) {
        setCellIfPresent(table, MusicCdColumn::kArtist, row, match.artist);
        setCellIfPresent(table, MusicCdColumn::kAlbum, row, match.album);
    }
    // The area is one rectangle with an inclusive bottom row, so it also spans the song column
    // between artist and album, which is not written here.
    return TableChange::inCells(
        {MusicCdColumn::kArtist, rows.first, MusicCdColumn::kAlbum, end - 1});
}

TableChange writeTitles(Table& table, const TrackRows& rows, const QStringList& titles)
{
    // The shortest of the three limits wins: with rows 10 to 13 and three titles, end is 13 and
    // row 13 keeps its song cell.
    const int end = std::min<qsizetype>({rows.end, table.rowCount(), rows.first + titles.size()});
    if (rows.first >= end)
        return TableChange::none();
    for (int row = rows.first; row < end; ++row)
        setCellIfPresent(table, MusicCdColumn::kSong, row, titles[row - rows.first]);
    return TableChange::inCells({MusicCdColumn::kSong, rows.first, MusicCdColumn::kSong, end - 1});
}

// The year of the entry into every track row; an entry without one leaves
// the column as it was.
TableChange writeYear(Table& table, const TrackRows& rows, const QString& year)
{
    const int end = std::min(rows.end, table.rowCount());
    // The column is tested up front, so that a table without a year column reports no change.
    if (year.isEmpty() || rows.first >= end || MusicCdColumn::kYear >= table.columnCount())
        return TableChange::none();
    for (int row = rows.first; row < end; ++row)
        table.setCell(MusicCdColumn::kYear, row, year);
    return TableChange::inCells({MusicCdColumn::kYear, rows.first, MusicCdColumn::kYear, end - 1});
}

// The titles and the year: one change covering both, when both were written.
TableChange writeEntry(Table& table, const TrackRows& rows, const CddbEvent& entry)
{
    const TableChange titles = writeTitles(table, rows, entry.titles);
    const TableChange year = writeYear(table, rows, entry.year);
    if (year == TableChange::none())
        return titles;
    if (titles == TableChange::none())
        return year;
    // The merged rectangle runs from the song to the year column, across the album. Fewer titles
    // than rows make the title area shorter, hence the larger bottom.
    return TableChange::inCells({MusicCdColumn::kSong, rows.first, MusicCdColumn::kYear,
                                 std::max(titles.cells.bottom, year.cells.bottom)});
}

} // namespace

QString TrackNumberText(int track)
{
    // Width 2 is a minimum: 7 gives "07", 100 stays "100".
    return QStringLiteral("%1").arg(track, 2, 10, QLatin1Char('0'));
}

QString TrackTimeText(const Msf& length)
{
    return QStringLiteral("%1:%2").arg(length.minutes).arg(length.seconds, 2, 10, QLatin1Char('0'));
}

TableChange AppendTrackRows(Table& table, const DiscReading& disc, TrackRows& rows)
{
    const auto& entries = disc.tracks.entries;
    // A start offset of 0 marks an entry without a track. Such entries are counted out before
    // anything is inserted, so that the limit can be checked while the table is still unchanged.
    const int tracks = int(std::count_if(entries.begin(), entries.end(),
                                         [](const TrackEntry& e) { return e.startOffset != 0; }));
    // The extra row is the empty one at the end. The sum is taken in 64 bits so that it cannot
    // overflow before the limit test.
    const qint64 newRowCount = qint64(table.rowCount()) + tracks + 1;
    if (!Table::fitsLimit(table.columnCount(), newRowCount))
        throw UserError(Table::tooLargeText(table.columnCount(), newRowCount));

    rows.first = table.rowCount();
    rows.end = rows.first;
    // This must be asked before renumber() below, which rewrites the column and would hide the
    // difference.
    const bool numbered = numberedUpTo(table, rows.first);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].startOffset == 0)
            continue;
        const int row = table.rowCount();
        table.insertRows(row, 1);
        // The number comes from the entry's place, not from the rows written: with entry 1 unused,
        // entries 0 and 2 become "01" and "03".
        setCellIfPresent(table, MusicCdColumn::kTrack, row, TrackNumberText(int(k) + 1));
        const Msf length = k < disc.trackLengths.size() ? disc.trackLengths[k] : Msf{};
        setCellIfPresent(table, MusicCdColumn::kTime, row, TrackTimeText(length));
        rows.end = table.rowCount();
    }
    // rows.end was last set in the loop, so this empty row lies outside the range and later events
    // leave it alone.
    table.insertRows(table.rowCount(), 1);
    table.renumber();
    // Renumbering touches the rows above only when they were misnumbered.
    if (!numbered)
        return TableChange::everything();
    return TableChange::rowsInserted(rows.first, tracks + 1);
}

TableChange ApplyCddbEvent(Table& table, const TrackRows& rows, const CddbEvent& event)
{
    switch (event.kind) {
    case CddbEvent::Kind::Match:
        return writeMatch(table, rows, event);
    case CddbEvent::Kind::Titles:
        return writeEntry(table, rows, event);
    default:
        return TableChange::none();
    }
}
