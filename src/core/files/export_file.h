#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <cstring>

// The output of an export: bytes gathered a chunk at a time and written to
// a temporary file that replaces the named file only when complete, so a
// failed export never destroys an older file of that name.
class ExportFile
{
public:
    // Throws UserError "Cannot create file <name>".
    explicit ExportFile(const QString& fileName);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Where the next `size` bytes go; pass the end of what was put there to
    // advanceTo.
    char* reserve(qsizetype size)
    {
        if (m_end - m_out < size)
            makeRoom(size);
        return m_out;
    }
    void advanceTo(char* out) { m_out = out; }
    void append(QByteArrayView bytes)
    {
        char* out = reserve(bytes.size());
        std::memcpy(out, bytes.data(), std::size_t(bytes.size()));
        advanceTo(out + bytes.size());
    }

    // Writes the rest and puts the file in place; throws UserError.
    void commit();

private:
    void makeRoom(qsizetype size);
    void flush();
    [[noreturn]] void fail();

    QString m_fileName;
    QSaveFile m_file;
    QByteArray m_buffer;
    char* m_out = nullptr;
    char* m_end = nullptr;
};
