/*
 * Opens a zip file through libzip and streams one entry at a time to a callback, turning each
 * failure it detects into a UserError that names the workbook. A read looks the entry up by name,
 * checks its declared size against a bound, then inflates it in chunks while counting the bytes
 * against that declared size.
 */
#include "core/files/zip_archive.h"

#include "core/app/user_error.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 kChunkSize = 1 << 20;

struct CloseEntry
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

ZipArchive::ZipArchive(const QString& fileName) : m_fileName(fileName)
{
    int error = 0;
    m_archive =
        zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        // The constructor throws, so the destructor won't run; the handle is null here and leaves
        // nothing to release.
        throw UserError(QStringLiteral("Cannot read workbook %1: it is no intact zip archive (%2)")
                            .arg(fileName, text));
    }
}

ZipArchive::~ZipArchive()
{
    // The archive was opened read-only, so discarding it frees the handle without any attempt to
    // write.
    zip_discard(m_archive);
}

qint64 ZipArchive::indexOf(const QString& name) const
{
    return zip_name_locate(m_archive, name.toUtf8().constData(), ZIP_FL_NOCASE);
}

bool ZipArchive::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

void ZipArchive::damaged(const QString& entry, const QString& reason) const
{
    throw UserError(
        QStringLiteral("Cannot read workbook %1: its part %2 %3").arg(m_fileName, entry, reason));
}

void ZipArchive::read(const QString& name, const std::function<void(QByteArrayView)>& chunk) const
{
    const qint64 index = indexOf(name);
    if (index < 0)
        damaged(name, QStringLiteral("is missing"));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
        damaged(name, QStringLiteral("is damaged"));
    // 1 MB compressed allows 100 MB; 100 KB would give about 10 MB and is raised to 64 MB; 200 MB
    // would give 20000 MB and is cut to 16384 MB.
    const qint64 allowed =
        std::min(kMaxEntryBytes, std::max(kMinAllowance, qint64(stat.comp_size) * kMaxRatio));
    if (stat.size > zip_uint64_t(allowed))
        damaged(name, QStringLiteral("inflates to more than %1 MB").arg(allowed >> 20));

    // The owner closes the entry on every way out, including an exception thrown by the callback.
    const std::unique_ptr<zip_file_t, CloseEntry> entry(
        zip_fopen_index(m_archive, zip_uint64_t(index), 0));
    if (!entry)
        damaged(name, QString::fromUtf8(zip_strerror(m_archive)));
    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer.data(), zip_uint64_t(kChunkSize));
        if (got < 0)
            damaged(name, QStringLiteral("is damaged (%1)")
                              .arg(QString::fromUtf8(zip_file_strerror(entry.get()))));
        if (got == 0)
            break;
        total += got;
        // The declared size is what the entry must hold; more is a lie.
        if (total > qint64(stat.size))
            damaged(name, QStringLiteral("is larger than its directory says"));
        // The view points into the buffer that the next round overwrites, so a callback must copy
        // what it wants to keep.
        chunk(QByteArrayView(buffer.constData(), got));
    }
    // A short entry shows only at its end, when the callback has already received all its bytes; a
    // caller must be ready to drop them.
    if (total != qint64(stat.size))
        damaged(name, QStringLiteral("is shorter than its directory says"));
}
