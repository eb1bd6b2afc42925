#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Comma-separated values as spreadsheets and scripts write them (RFC 4180,
// read leniently), parsed from bytes fed a chunk at a time. Delimiters,
// quotes and line ends are ASCII, so the bytes of a field need no decoding
// to be found and any ASCII-compatible encoding passes through unchanged.
// - A record ends at CR LF, LF or a lone CR.
// - A field in double quotes may hold delimiters, doubled quotes and line
//   ends; each line end in it (CR LF, LF or a lone CR) becomes the table's
//   line break CR LF.
// - A record is at most kMaxRecordBytes long, the line end that ends it
//   not counted.
// - A quote inside an unquoted field, and anything after a closing quote,
//   is taken as it is; a quote still open at the end takes the rest.
class CsvParser
{
public:
    class Sink
    {
    public:
        virtual ~Sink() = default;
        // `bytes` may be moved from.
        virtual void field(QByteArray& bytes) = 0;
        virtual void endRecord() = 0;
    };

    // The longest record read: a longer one is no table row, but a file
    // that is not CSV or a quote left open.
    static constexpr qsizetype kMaxRecordBytes = 16 << 20;

    explicit CsvParser(char delimiter) : m_delimiter(delimiter) {}

    // Throws RecordTooLong.
    void feed(QByteArrayView bytes, Sink& sink);
    // The last record when the file does not end with a line end.
    void finish(Sink& sink);

    struct RecordTooLong
    {
        qint64 line = 0; // 1-based line of the file the record starts on
    };

    // The delimiter the first record uses most outside quotes: comma,
    // semicolon or TAB, the earlier on a tie; comma when it holds none.
    static char detectDelimiter(QByteArrayView start);

private:
    enum class State
    {
        FieldStart,
        Unquoted,
        Quoted,
        QuoteInQuoted,   // a quote inside quotes: the end, or the first of two
        LineEndInQuoted, // a CR inside quotes, perhaps followed by its LF
    };

    void endField(Sink& sink);
    void endRecord(Sink& sink);
    void append(char byte);
    // How many bytes from the start hold no delimiter, quote or line end.
    qsizetype plainRunLength(QByteArrayView bytes) const;

    char m_delimiter;
    State m_state = State::FieldStart;
    bool m_skipLf = false; // a record ended at CR: an LF right after belongs to it
    bool m_recordStarted = false;
    qsizetype m_recordBytes = 0;
    qint64 m_line = 1;       // the line being read
    qint64 m_recordLine = 1; // the line the record started on
    QByteArray m_field;
};
