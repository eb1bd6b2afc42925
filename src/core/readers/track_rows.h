#pragma once

#include "core/document/table_change.h"
#include "core/readers/cd_audio_device.h"

struct CddbEvent;
struct DiscReading;

// The rows a read gave its tracks: from `first` up to, not including, `end`.
struct TrackRows
{
    int first = 0;
    int end = 0;

    bool operator==(const TrackRows&) const = default;
};

// The columns of a Music CD project that a read fills.
namespace MusicCdColumn {
constexpr int kTrack = 1;
constexpr int kTime = 2;
constexpr int kArtist = 3;
constexpr int kSong = 4;
constexpr int kAlbum = 5;
constexpr int kYear = 6;
} // namespace MusicCdColumn

// "01" ... "99".
QString TrackNumberText(int track);
// Minutes without leading zeros, seconds with two digits: "3:07", "12:45".
QString TrackTimeText(const Msf& length);

// Appends one row per track after the last row (track number and time),
// then one empty row, and renumbers column 0. A column the table does not
// have is left out. Throws UserError, leaving the table as it was, when the
// rows would take the table past its size limit.
TableChange AppendTrackRows(Table& table, const DiscReading& disc, TrackRows& rows);

// Writes what a conversation event brings into the track rows: artist and
// album of an exact match into every track row, the song titles one per
// track row and the entry's year (when it has one) into every track row. Titles beyond the track
// rows, and columns the table does not have, are left out. Other events change nothing.
TableChange ApplyCddbEvent(Table& table, const TrackRows& rows, const CddbEvent& event);
