/*
 * Opens a CD drive or a disc image through libcdio and answers from its table of contents. open()
 * chooses the drive or the image route, keeps the handle in m_cdio and stores the first track
 * number and the track count, which the track queries rely on. play() starts no sound: it only
 * tests that the disc has an audio track. Methods that can fail store a text in m_error through
 * fail(), while trackStart() and trackLength() report no error. Until open() succeeds, and again
 * after close(), the track count is -1 and the queries find nothing.
 */
#include "core/readers/libcdio_audio_device.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <cstdlib>

namespace {

// libcdio reports its troubles on stderr; the user gets our texts instead.
void quietLog(cdio_log_level_t, const char*) {}

void silenceLibcdio()
{
    // A function-local static is initialised once per process, even with several threads, so the
    // handler is installed by the first device alone. The comma expression only supplies a value
    // to store.
    static const bool done = (cdio_log_set_handler(quietLog), true);
    (void)done;
}

QString noDriveText()
{
    return QStringLiteral("No CD drive was found.");
}
QString nothingAtText(const QString& source)
{
    return QStringLiteral("There is no CD drive or CD image at \"%1\".").arg(source);
}
QString driveUnusableText(const QString& source)
{
    return QStringLiteral("The CD drive \"%1\" cannot be opened.").arg(source);
}
QString noDiscText()
{
    return QStringLiteral("There is no disc in the CD drive.");
}
QString notAudioText()
{
    return QStringLiteral("The disc is not an audio CD.");
}
QString imageUnreadableText(const QString& source)
{
    return QStringLiteral("The CD image \"%1\" cannot be read.").arg(source);
}

// The data file a CUE sheet names, when it names exactly one; empty otherwise.
QString singleDataFileOf(const QString& cuePath)
{
    // 1 << 20 is 1,048,576 bytes. A larger file is turned down before readAll(), so a big file
    // that merely has the suffix "cue" is not loaded into memory.
    constexpr qint64 kLargestCueSheet = 1 << 20;
    QFile file(cuePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestCueSheet)
        return {};
    QStringList names;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QLatin1String("FILE "), Qt::CaseInsensitive))
            continue;
        // "FILE " is five characters long. FILE "My Disc.bin" BINARY gives My Disc.bin, blanks
        // kept; FILE disc.bin BINARY gives disc.bin, cut at the first blank.
        QString name = line.mid(5).trimmed();
        if (name.startsWith(QLatin1Char('"')))
            name = name.mid(1).section(QLatin1Char('"'), 0, 0);
        else
            name = name.section(QLatin1Char(' '), 0, 0);
        names << name;
    }
    // One link can stand in for one data file only, so a sheet with several FILE lines gives an
    // empty result, even when they repeat the same name.
    if (names.size() != 1)
        return {};
    // A relative name counts from the sheet's own folder; an absolute name is taken as it is.
    return QFileInfo(QFileInfo(cuePath).dir(), names.front()).absoluteFilePath();
}

} // namespace

LibcdioAudioDevice::LibcdioAudioDevice(QString source) : m_source(std::move(source))
{
    silenceLibcdio();
}

LibcdioAudioDevice::~LibcdioAudioDevice()
{
    close();
}

bool LibcdioAudioDevice::fail(const QString& text)
{
    // The text stays until the next failure, as success does not clear it, so it has a meaning
    // only right after a call that failed.
    m_error = text;
    return false;
}

bool LibcdioAudioDevice::open()
{
    // Opening twice is allowed: the earlier handle and its links are released first, and the track
    // count is back at -1 should this attempt fail.
    close();
    const QFileInfo info(m_source);
    bool opened = false;
    // The empty source has to be tested before exists(), which is false for an empty path and
    // would end in the "nothing at" text. A device node exists but is no regular file, so it
    // reaches the last branch.
    if (m_source.isEmpty())
        opened = openDrive();
    else if (!info.exists())
        return fail(nothingAtText(m_source));
    else if (info.isFile())
        opened = openImage(info.absoluteFilePath());
    else
        opened = openDrive();
    if (!opened)
        return false;
    m_firstTrack = cdio_get_first_track_num(m_cdio);
    const track_t count = cdio_get_num_tracks(m_cdio);
    // An unreadable track count does not fail the open. It is kept as -1, and play() or
    // trackCount() turns it into the "no disc" or "cannot be read" text later.
    m_trackCount = count == CDIO_INVALID_TRACK ? -1 : int(count);
    return true;
}

bool LibcdioAudioDevice::openDrive()
{
    m_isImage = false;
    QByteArray device = m_source.toLocal8Bit();
    if (device.isEmpty()) {
        driver_id_t driver = DRIVER_DEVICE;
        char* name = cdio_get_default_device_driver(&driver);
        if (name == nullptr)
            return fail(noDriveText());
        // libcdio hands over a malloc'd string, so it is copied before it is freed.
        device = name;
        std::free(name);
    }
    m_cdio = cdio_open(device.constData(), DRIVER_DEVICE);
    if (m_cdio == nullptr)
        return fail(driveUnusableText(QString::fromLocal8Bit(device)));
    return true;
}

bool LibcdioAudioDevice::openImage(const QString& path)
{
    m_isImage = true;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("cue"))
        m_cdio = openCueSheet(path);
    else if (suffix == QLatin1String("toc"))
        m_cdio = openTocFile(path);
    else
        m_cdio = cdio_open(QFile::encodeName(path).constData(), DRIVER_UNKNOWN);
    // The links are dropped at once when no handle came of them; otherwise they last until
    // close().
    if (m_cdio == nullptr) {
        m_imageLinks.reset();
        return fail(imageUnreadableText(m_source));
    }
    return true;
}

// libcdio reads the BIN file named like the CUE sheet, whatever the sheet's
// FILE line says. When that file is missing but the sheet names another,
// both are linked under matching names in a temporary folder.
CdIo_t* LibcdioAudioDevice::openCueSheet(const QString& path)
{
    const QFileInfo cue(path);
    // Only the last suffix is replaced: "live.cd1.cue" expects "live.cd1.bin".
    const QString expectedBin = cue.dir().filePath(cue.completeBaseName() + QStringLiteral(".bin"));
    QString cueToOpen = path;
    if (!QFileInfo::exists(expectedBin)) {
        const QString data = singleDataFileOf(path);
        if (data.isEmpty() || !QFileInfo(data).isFile())
            return nullptr;
        // The folder object is a member, not a local, because its destructor deletes the folder
        // with both links. The linked files themselves are not touched.
        m_imageLinks = std::make_unique<QTemporaryDir>();
        const QString linkedCue = m_imageLinks->filePath(QStringLiteral("disc.cue"));
        if (!m_imageLinks->isValid() || !QFile::link(path, linkedCue) ||
            !QFile::link(data, m_imageLinks->filePath(QStringLiteral("disc.bin"))))
            return nullptr;
        cueToOpen = linkedCue;
    }
    return cdio_open_bincue(QFile::encodeName(cueToOpen).constData());
}

// A TOC file's data file names count from the working folder, so the sheet
// is read from inside its own folder.
CdIo_t* LibcdioAudioDevice::openTocFile(const QString& path)
{
    const QFileInfo toc(path);
    const QString previous = QDir::currentPath();
    if (!QDir::setCurrent(toc.absolutePath()))
        return nullptr;
    CdIo_t* cdio = cdio_open_cdrdao(QFile::encodeName(toc.fileName()).constData());
    // The working folder belongs to the whole process, so it is put back whether or not the open
    // succeeded.
    QDir::setCurrent(previous);
    return cdio;
}

bool LibcdioAudioDevice::play()
{
    if (m_cdio == nullptr)
        return fail(QStringLiteral("The CD-audio device is not open."));
    if (m_trackCount <= 0)
        return fail(m_isImage ? imageUnreadableText(m_source) : noDiscText());
    // One audio track is enough, so a disc that mixes data and audio passes. With first track 3
    // and a count of 2, tracks 3 and 4 are tested.
    for (int t = 0; t < m_trackCount; ++t) {
        if (cdio_get_track_format(m_cdio, track_t(m_firstTrack + t)) == TRACK_FORMAT_AUDIO)
            return true;
    }
    return fail(notAudioText());
}

void LibcdioAudioDevice::close()
{
    // The handle goes before the links, since it may still have the linked files in use.
    if (m_cdio != nullptr)
        cdio_destroy(m_cdio);
    m_cdio = nullptr;
    m_imageLinks.reset();
    m_trackCount = -1;
}

bool LibcdioAudioDevice::setTimeFormatMsf()
{
    // libcdio gives frame addresses; every position is turned into MSF.
    if (m_cdio == nullptr)
        return fail(QStringLiteral("The CD-audio device is not open."));
    return true;
}

int LibcdioAudioDevice::trackCount()
{
    if (m_cdio == nullptr) {
        fail(QStringLiteral("The CD-audio device is not open."));
        return -1;
    }
    if (m_trackCount < 0)
        fail(m_isImage ? imageUnreadableText(m_source) : noDiscText());
    return m_trackCount;
}

// Frame address of track t (1-based) from the start of the disc; track
// count + 1 is the lead-out. -1 when there is none.
int LibcdioAudioDevice::lbaOf(int track) const
{
    // While the count is -1 the upper limit is 0, so no track number gets through.
    if (m_cdio == nullptr || track < 1 || track > m_trackCount + 1)
        return -1;
    const track_t number = track > m_trackCount ? track_t(CDIO_CDROM_LEADOUT_TRACK)
                                                : track_t(m_firstTrack + track - 1);
    const lba_t lba = cdio_get_track_lba(m_cdio, number);
    return lba == CDIO_INVALID_LBA ? -1 : int(lba);
}

Msf LibcdioAudioDevice::trackStart(int track)
{
    // lbaOf() would accept count + 1 as the lead-out, which is no track to start at. An address
    // that is missing for another reason becomes frame 0.
    if (track > m_trackCount)
        return {};
    return Msf::fromFrames(std::max(lbaOf(track), 0));
}

Msf LibcdioAudioDevice::trackLength(int track)
{
    const int start = track <= m_trackCount ? lbaOf(track) : -1;
    // For the last track this is the lead-out, so no special case is needed to find its end.
    const int next = lbaOf(track + 1);
    if (start < 0 || next < 0)
        return {};
    // The last track ends one frame short of the lead-out.
    const int end = track == m_trackCount ? next - 1 : next;
    // A last track at frame 1000 with the lead-out at 5000 ends at 4999 and is 3999 frames long;
    // an earlier track with the same two addresses would have 4000.
    return Msf::fromFrames(std::max(end - start, 0));
}

QStringList CdDrives()
{
    QStringList drives;
    char** devices = cdio_get_devices(DRIVER_DEVICE);
    for (char** device = devices; device && *device; ++device)
        drives << QFile::decodeName(*device);
    cdio_free_device_list(devices);
    return drives;
}
