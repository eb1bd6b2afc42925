#include "core/files/export_file.h"

#include "core/app/user_error.h"

namespace {

constexpr qsizetype kChunkSize = 1 << 20;

} // namespace

ExportFile::ExportFile(const QString& fileName)
    : m_fileName(fileName), m_file(fileName), m_buffer(kChunkSize, Qt::Uninitialized)
{
    // Unbuffered, so that a short write shows in write()'s count: a buffered
    // QSaveFile can lose the error of its final flush and commit a cut file.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw UserError(QStringLiteral("Cannot create file %1").arg(fileName));
    m_out = m_buffer.data();
    m_end = m_out + m_buffer.size();
}

ExportFile::~ExportFile()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

void ExportFile::makeRoom(qsizetype size)
{
    flush();
    if (m_buffer.size() < size) { // one long text
        m_buffer.resize(size);
        m_out = m_buffer.data();
        m_end = m_out + m_buffer.size();
    }
}

void ExportFile::flush()
{
    const char* next = m_buffer.constData();
    qint64 left = m_out - next;
    // A disk that fills up first takes part of a write; only the next one
    // reports the reason.
    while (left > 0) {
        const qint64 written = m_file.write(next, left);
        if (written <= 0)
            fail();
        next += written;
        left -= written;
    }
    m_out = m_buffer.data();
}

void ExportFile::commit()
{
    flush();
    if (!m_file.commit())
        throw UserError(
            QStringLiteral("Cannot write file %1: %2").arg(m_fileName, m_file.errorString()));
}

void ExportFile::fail()
{
    const QString reason = m_file.errorString();
    m_file.cancelWriting();
    throw UserError(QStringLiteral("Cannot write file %1: %2").arg(m_fileName, reason));
}
