#pragma once

#include "core/readers/cd_audio_device.h"

#include <QString>

#include <array>
#include <vector>

// One track's start: whole minutes and seconds, and the offset in frames
// from the start of the disc. An offset of 0 means no track.
struct TrackEntry
{
    int startMinutes = 0;
    int startSeconds = 0;
    int startOffset = 0;

    bool operator==(const TrackEntry&) const = default;
};

// The table of contents of one read: entry k belongs to track k + 1.
struct TrackTable
{
    static constexpr int kEntries = 101;
    // The most tracks an audio CD has.
    static constexpr int kMaxTracks = 99;

    std::array<TrackEntry, kEntries> entries{};
    int trackCount = 0;
};

// The CDDB disc identifier: checksum byte, playing time in seconds, track count.
struct DiscId
{
    quint32 value = 0;
    QString text; // 8 lower-case hexadecimal digits
    // The disc's length: the lead-out in whole seconds from the start of the
    // disc, the frame after the last track. A server checks the query's last
    // field against it.
    int leadOutSeconds = 0;
};

// The sum of the decimal digits of a non-negative number; 0 for 0.
int DigitSum(int value);

// Empties the table, sets the MSF time format and fills one entry per track
// from the device's track starts. Throws UserError when the device cannot
// say how many tracks there are, or reports none or more than 99.
void ReadTrackStarts(CdAudioDevice& device, TrackTable& table);

// The disc identifier of the tracks in `table`; the lead-out is the last
// track's start plus its length plus one frame.
DiscId ComputeDiscId(CdAudioDevice& device, const TrackTable& table);

// "cddb query <id> <n> <offsets...> <seconds>": every offset with at least
// four digits, and as the last field the disc's length in whole seconds.
QString BuildQueryLine(const DiscId& discId, int trackCount, const TrackTable& table);

// Everything a read takes from the disc.
struct DiscReading
{
    TrackTable tracks;
    std::vector<Msf> trackLengths; // trackLengths[k]: track k + 1
    DiscId discId;
    QString queryLine;
};

// Reads the table of contents of the open device and computes the disc
// identifier and the query line. Throws UserError as ReadTrackStarts does.
DiscReading ReadDisc(CdAudioDevice& device);
