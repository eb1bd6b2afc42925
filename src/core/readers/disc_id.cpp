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
    id.value = (quint32(checksum % 255) << 24) | ((quint32(playingSeconds) & 0xFFFFu) << 8) |
               (quint32(n) & 0xFFu);
    id.text = QStringLiteral("%1").arg(id.value, 8, 16, QLatin1Char('0')).toLower();
    return id;
}

QString BuildQueryLine(const QString& discIdText, int trackCount, const TrackTable& table,
                       const std::vector<Msf>& trackLengths)
{
    QString line =
        QStringLiteral("cddb query ") + discIdText + QLatin1Char(' ') + QString::number(trackCount);
    int minutesTotal = 0;
    int secondsTotal = 0;
    for (std::size_t k = 0; k < table.entries.size(); ++k) {
        const int offset = table.entries[k].startOffset;
        if (offset == 0)
            continue;
        line += QStringLiteral(" %1").arg(offset, 4, 10, QLatin1Char('0'));
        if (k < trackLengths.size()) {
            minutesTotal += trackLengths[k].minutes;
            secondsTotal += trackLengths[k].seconds;
        }
    }
    return line + QLatin1Char(' ') + QString::number(minutesTotal * 60 + secondsTotal);
}

DiscReading ReadDisc(CdAudioDevice& device)
{
    DiscReading reading;
    ReadTrackStarts(device, reading.tracks);
    reading.discId = ComputeDiscId(device, reading.tracks);
    device.setTimeFormatMsf();
    for (int t = 1; t <= reading.tracks.trackCount; ++t)
        reading.trackLengths.push_back(device.trackLength(t));
    reading.queryLine = BuildQueryLine(reading.discId.text, reading.tracks.trackCount,
                                       reading.tracks, reading.trackLengths);
    return reading;
}
