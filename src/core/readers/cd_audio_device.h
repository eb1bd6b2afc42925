#pragma once

#include <QString>

// A position or length on an audio CD in minutes, seconds and frames:
// 75 frames to a second, 60 seconds to a minute.
struct Msf
{
    static constexpr int kFramesPerSecond = 75;
    static constexpr int kFramesPerMinute = 60 * kFramesPerSecond;

    int minutes = 0;
    int seconds = 0;
    int frames = 0;

    int totalFrames() const
    {
        return minutes * kFramesPerMinute + seconds * kFramesPerSecond + frames;
    }
    static Msf fromFrames(int total)
    {
        return {total / kFramesPerMinute, (total / kFramesPerSecond) % 60,
                total % kFramesPerSecond};
    }
    bool operator==(const Msf&) const = default;
};

// The CD-audio device the Read Music CD command talks to: a CD drive or a
// CD image. The operations are those of the classic CD-audio command set;
// a failed operation leaves its reason in errorText().
class CdAudioDevice
{
public:
    virtual ~CdAudioDevice() = default;

    // Opens the device, closing it first when it is open.
    virtual bool open() = 0;
    // Stands for the classic "play from the current position": succeeds
    // exactly when an audio disc is present. Nothing is played, so no sound
    // hardware is needed.
    virtual bool play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    // Positions and lengths come back in minutes, seconds and frames.
    virtual bool setTimeFormatMsf() = 0;

    // The number of tracks on the disc; -1 when it cannot be had.
    virtual int trackCount() = 0;
    // Track t counts from 1. The start is absolute, from the start of the
    // disc (track 1 normally starts at 0:02:00). A track's length reaches to
    // the next track's start; the last track's length is one frame short of
    // the lead-out. A track that does not exist gives 0:00:00.
    virtual Msf trackStart(int track) = 0;
    virtual Msf trackLength(int track) = 0;

    // Why the last failed operation failed.
    virtual QString errorText() const = 0;
};

// The disc check before a read: open, play, stop. False when the open or the
// play failed; errorText() tells why.
bool CheckAudioDisc(CdAudioDevice& device);
