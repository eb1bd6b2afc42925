#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

// The lines of a project file, read in blocks so that a big catalogue is
// never held twice (once as bytes, once as the table it becomes). A line
// ends at CR; one LF right after the CR belongs to the line end, an LF
// anywhere else is part of the line. Nothing after the first byte 1A (the
// old DOS end-of-file mark) is read. Each line comes as UTF-8: a line that
// is not valid UTF-8 is Windows-1252 (older catalogues were written in that
// code page), piece by piece between LFs, and a byte-order mark at the
// start is dropped.
class ProjectFileLines
{
public:
    // Reads from an open file; the block size is for tests.
    explicit ProjectFileLines(QFile& file, qsizetype blockSize = 4 * 1024 * 1024);

    // The next line, valid until the next call; false at the end. Throws
    // UserError when the file cannot be read.
    bool next(QByteArrayView& line);
    // Whether the last line ended in CR LF: every line the program writes
    // does, so a file that does not was cut short.
    bool endedWithLineEnd() const { return m_lastEnd == LineEnd::CrLf; }
    // How far the reading has got, in bytes of the file.
    qint64 bytesRead() const { return m_bytesRead; }

private:
    enum class LineEnd
    {
        None,
        Cr,
        CrLf
    };

    bool fill();
    QByteArrayView asUtf8(QByteArrayView line);

    QFile& m_file;
    qsizetype m_blockSize;
    QByteArray m_buffer;
    qsizetype m_next = 0;
    // The buffer's complete lines, before it, are all valid UTF-8.
    qsizetype m_validUpTo = 0;
    bool m_atEnd = false;
    bool m_firstLine = true;
    LineEnd m_lastEnd = LineEnd::None;
    qint64 m_bytesRead = 0;
    QByteArray m_converted;
};
