/*
 * Splits bytes into fields and records with a state machine that hands each finished field, then
 * the end of its record, to a sink. What it knows between bytes lives in members, so a chunk may
 * end anywhere, even between CR and LF. Chunks go to feed in file order, and finish comes once
 * after the last, or an unended record would be lost.
 */
#include "core/files/csv_parser.h"

#include <array>

namespace {

constexpr char kQuote = '"';

} // namespace

// For `"x,y";z` the comma inside quotes is skipped, leaving comma 0 and semicolon 1, so semicolon
// wins.
char CsvParser::detectDelimiter(QByteArrayView start)
{
    constexpr std::array<char, 3> candidates{',', ';', '\t'};
    std::array<qsizetype, 3> counts{};
    bool quoted = false;
    for (const char byte : start) {
        if (byte == kQuote)
            quoted = !quoted; // a doubled quote toggles twice
        else if (!quoted && (byte == '\r' || byte == '\n'))
            break;
        else if (!quoted)
            for (std::size_t i = 0; i < candidates.size(); ++i)
                counts[i] += byte == candidates[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

void CsvParser::append(char byte)
{
    m_field.append(byte);
}

void CsvParser::endField(Sink& sink)
{
    sink.field(m_field);
    m_field.truncate(0); // keeps the room for the next field
    m_state = State::FieldStart;
}

qsizetype CsvParser::plainRunLength(QByteArrayView bytes) const
{
    qsizetype length = 0;
    for (const char byte : bytes) {
        if (byte == m_delimiter || byte == kQuote || byte == '\r' || byte == '\n')
            break;
        ++length;
    }
    return length;
}

// The last field goes out first even when empty, so `a,` gives two fields and an empty line gives
// one.
void CsvParser::endRecord(Sink& sink)
{
    endField(sink);
    sink.endRecord();
    m_recordStarted = false;
    m_recordBytes = 0;
}

void CsvParser::feed(QByteArrayView bytes, Sink& sink)
{
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        // Inside a field, the bytes up to the next delimiter, quote or line
        // end are the field's as they are: taken in one go.
        if (m_state == State::Unquoted || m_state == State::Quoted) {
            // A run can bypass the checks further down: in these two states the record has begun
            // and no LF is waiting to be skipped.
            const qsizetype run = plainRunLength(bytes.sliced(at));
            if (run > 0) {
                m_recordBytes += run;
                if (m_recordBytes > kMaxRecordBytes)
                    throw RecordTooLong{m_recordLine};
                m_field.append(bytes.sliced(at, run));
                at += run;
                if (at == bytes.size())
                    break;
            }
        }
        const char byte = bytes[at];
        // Dropped before a line is counted or a record begun; otherwise the LF of CR LF would add
        // an empty record.
        if (m_skipLf) {
            m_skipLf = false;
            if (byte == '\n')
                continue;
        }
        const bool lineEnd = byte == '\n' || byte == '\r';
        if (lineEnd)
            ++m_line;
        if (!m_recordStarted) {
            m_recordStarted = true;
            m_recordLine = m_line - lineEnd;
        }
        // The line end that ends a record is not part of it.
        const bool endsRecord =
            lineEnd && m_state != State::Quoted && m_state != State::LineEndInQuoted;
        if (!endsRecord && ++m_recordBytes > kMaxRecordBytes)
            throw RecordTooLong{m_recordLine};

        switch (m_state) {
        // The CR has already put CR LF into the field, so its LF is swallowed; any other byte is
        // handled as in Quoted.
        case State::LineEndInQuoted:
            m_state = State::Quoted;
            if (byte == '\n') {
                --m_line; // CR LF is one line end
                break;
            }
            [[fallthrough]];
        case State::Quoted:
            if (byte == kQuote) {
                m_state = State::QuoteInQuoted;
            } else if (byte == '\r' || byte == '\n') {
                // Every line end in a field is the table's line break.
                m_field.append("\r\n");
                if (byte == '\r')
                    m_state = State::LineEndInQuoted;
            } else {
                append(byte);
            }
            break;
        // `"a""b"` gives a"b, since the second quote of the pair returns to Quoted; `"ab"cd` gives
        // abcd, since any other byte goes on as unquoted.
        case State::QuoteInQuoted:
            if (byte == kQuote) {
                append(kQuote);
                m_state = State::Quoted;
                break;
            }
            m_state = State::Unquoted;
            [[fallthrough]];
        case State::FieldStart:
        case State::Unquoted:
            if (byte == m_delimiter) {
                endField(sink);
            } else if (byte == '\r' || byte == '\n') {
                m_skipLf = byte == '\r';
                endRecord(sink);
            } else if (byte == kQuote && m_state == State::FieldStart) {
                m_state = State::Quoted;
            } else {
                append(byte);
                m_state = State::Unquoted;
            }
            break;
        }
    }
}

void CsvParser::finish(Sink& sink)
{
    // False after a final line end or for an empty file, so neither adds an empty record.
    if (m_recordStarted)
        endRecord(sink);
}
