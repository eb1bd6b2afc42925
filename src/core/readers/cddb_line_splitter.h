#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <utility>

// Cuts the bytes a CDDB server sends into lines, whatever the pieces they
// arrive in: a line may span several pieces, a piece may hold several lines.
// A line ends at LF; a CR before the LF is dropped. A line longer than
// kMaxLineBytes keeps its first kMaxLineBytes bytes and loses the rest, so
// that a server that never ends its line cannot make us hold it.
class CddbLineSplitter
{
public:
    // The protocol's lines are at most 256 characters; this leaves room for
    // servers that are lax about it.
    static constexpr int kMaxLineBytes = 4096;

    // The lines completed by `bytes`.
    QList<QByteArray> feed(QByteArrayView bytes);
    // The unfinished last line, when the stream ends without a line end;
    // empty when there is none.
    QByteArray takeUnfinished();
    // How many bytes were cut off over-long lines since the last call: they
    // are in no line, yet the server sent them.
    qint64 takeCutBytes() { return std::exchange(m_cutBytes, 0); }
    void reset();

private:
    QByteArray m_line;
    qint64 m_cutBytes = 0;
};
