#pragma once

#include "core/readers/cd_audio_device.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

typedef struct _CdIo CdIo_t;

// The CD-audio device on libcdio. The source is a drive's device path, a CD
// image file (a CUE sheet with its BIN file, a cdrdao TOC file, an NRG
// image), or empty for libcdio's default drive. Only the table of contents
// is read; audio is never played.
class LibcdioAudioDevice : public CdAudioDevice
{
public:
    explicit LibcdioAudioDevice(QString source = {});
    ~LibcdioAudioDevice() override;
    LibcdioAudioDevice(const LibcdioAudioDevice&) = delete;
    LibcdioAudioDevice& operator=(const LibcdioAudioDevice&) = delete;

    bool open() override;
    bool play() override;
    void stop() override {}
    void close() override;
    bool setTimeFormatMsf() override;
    int trackCount() override;
    Msf trackStart(int track) override;
    Msf trackLength(int track) override;
    QString errorText() const override { return m_error; }

    bool isOpen() const { return m_cdio != nullptr; }

private:
    bool openDrive();
    bool openImage(const QString& path);
    CdIo_t* openCueSheet(const QString& path);
    CdIo_t* openTocFile(const QString& path);
    bool fail(const QString& text);
    int lbaOf(int track) const;

    QString m_source;
    CdIo_t* m_cdio = nullptr;
    bool m_isImage = false;
    // Links that let libcdio find a CUE sheet's BIN file under the name it expects.
    std::unique_ptr<QTemporaryDir> m_imageLinks;
    int m_firstTrack = 1;
    int m_trackCount = -1;
    QString m_error;
};

// The CD drives libcdio finds on this machine, by their device paths.
QStringList CdDrives();
