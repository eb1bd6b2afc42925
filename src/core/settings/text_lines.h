#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The whole text of a file: UTF-8 when its bytes are valid UTF-8, otherwise
// Windows-1252, without a leading byte-order mark. Nothing when the file
// cannot be read.
std::optional<QString> ReadTextFile(const QString& path);

// Walks the lines of a text file's contents. A line ends at CR LF, LF or CR;
// a line end after the last line starts no further line.
class TextLines
{
public:
    explicit TextLines(QStringView text) : m_text(text) {}

    // The next line without its line end; false after the last line.
    bool next(QStringView& line)
    {
        if (m_pos >= m_text.size())
            return false;
        qsizetype end = m_pos;
        while (end < m_text.size() && m_text[end] != u'\r' && m_text[end] != u'\n')
            ++end;
        line = m_text.sliced(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < m_text.size() && m_text[m_pos] == u'\r')
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
            ++m_pos;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};
