#include "core/readers/disc_id.h"

#include "core/app/user_error.h"

#include <algorithm>

namespace {

QString withoutFullStop(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

int DigitSum(int value)
{
    int sum = 0;
    for (unsigned rest = unsigned(std::max(value, 0)); rest > 0; rest /= 10)
        sum += int(rest % 10);
    return sum;
}

void ReadTrackStarts(CdAudioDevice& device, TrackTable& table)
{
    table = TrackTable{};
    if (!device.setTimeFormatMsf())
        throw UserError(withoutFullStop(device.errorText()));
    const int count = device.trackCount();
    if (count < 0)
        throw UserError(withoutFullStop(device.errorText()));
    if (count == 0)
        throw UserError(QStringLiteral("The disc has no tracks"));
    if (count > TrackTable::kMaxTracks) {
        throw UserError(QStringLiteral("The disc reports %1 tracks; an audio CD has at most %2")
                            .arg(count)
                            .arg(TrackTable::kMaxTracks));
    }
    table.trackCount = count;
    for (int t = 1; t <= count; ++t) {
        const int offset = device.trackStart(t).totalFrames();
        TrackEntry& entry = table.entries[std::size_t(t - 1)];
        entry.startMinutes = offset / Msf::kFramesPerMinute;
        entry.startSeconds = (offset / Msf::kFramesPerSecond) % 60;
        entry.startOffset = offset;
    }
}

DiscId ComputeDiscId(CdAudioDevice& device, const TrackTable& table)
{
    const int n = table.trackCount;
    int checksum = 0;
    for (int k = 0; k < n; ++k) {
        const TrackEntry& entry = table.entries[std::size_t(k)];
        checksum += DigitSum(entry.startMinutes * 60 + entry.startSeconds);
    }

    device.setTimeFormatMsf();
    const int leadOutFrames =
        device.trackStart(n).totalFrames() + device.trackLength(n).totalFrames() + 1;
    const int leadOutSeconds = leadOutFrames / Msf::kFramesPerSecond;
    const Msf first = device.trackStart(1);
    const int playingSeconds = leadOutSeconds - (first.minutes * 60 + first.seconds);

    // Each field is kept to its bits, so that a nonsensical table of
    // contents cannot spill into its neighbour.
    DiscId id;
    id.leadOutSeconds = leadOutSeconds;
    id.value = (quint32(checksum % 255) << 24) | ((quint32(playingSeconds) & 0xFFFFu) << 8) |
               (quint32(n) & 0xFFu);
    id.text = QStringLiteral("%1").arg(id.value, 8, 16, QLatin1Char('0')).toLower();
    return id;
}

// The last field is the disc's length, which a server compares with the one
// it holds. The sum of the track lengths cut to whole seconds falls short of
// it by the first track's start and by up to a second a track, enough for a
// long disc to be refused.
QString BuildQueryLine(const DiscId& discId, int trackCount, const TrackTable& table)
{
    QString line = QStringLiteral("cddb query ") + discId.text + QLatin1Char(' ') +
                   QString::number(trackCount);
    for (const TrackEntry& entry : table.entries) {
        if (entry.startOffset != 0)
            line += QStringLiteral(" %1").arg(entry.startOffset, 4, 10, QLatin1Char('0'));
    }
    return line + QLatin1Char(' ') + QString::number(discId.leadOutSeconds);
}

DiscReading ReadDisc(CdAudioDevice& device)
{
    DiscReading reading;
    ReadTrackStarts(device, reading.tracks);
    reading.discId = ComputeDiscId(device, reading.tracks);
    device.setTimeFormatMsf();
    for (int t = 1; t <= reading.tracks.trackCount; ++t)
        reading.trackLengths.push_back(device.trackLength(t));
    reading.queryLine = BuildQueryLine(reading.discId, reading.tracks.trackCount, reading.tracks);
    return reading;
}
