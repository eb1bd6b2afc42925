/*
 * Turns control characters in cell text into blanks and converts line breaks between the table's
 * form and others. The functions that edit bytes in place first scan for something to change and
 * return early if there is nothing.
 */
#include "core/document/one_line_text.h"

namespace {

constexpr bool isControl(char16_t c)
{
    // 0x7F is DEL, the one ASCII control character above the blank.
    return c < 0x20 || c == 0x7F;
}

} // namespace

QString OneLineText(QString text)
{
    for (QChar& c : text)
        if (isControl(c.unicode()))
            c = QLatin1Char(' ');
    return text;
}

bool HoldsControlCharacter(QByteArrayView utf8)
{
    for (char c : utf8)
        if (isControl(static_cast<unsigned char>(c)))
            return true;
    return false;
}

void BlankControlBytes(QByteArray& utf8)
{
    // Only touch (and so detach) the bytes when there is something to change.
    if (!HoldsControlCharacter(utf8))
        return;
    for (char& c : utf8)
        if (isControl(static_cast<unsigned char>(c)))
            c = ' ';
}

namespace {

// Whether KeepLineBreaks would change the text: it holds a control
// character other than the CR LF pairs it keeps.
bool needsLineBreaksKept(QByteArrayView utf8)
{
    // Steps over both bytes of a CR LF pair, so only a lone CR, a lone LF or another control
    // character counts.
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
            ++i;
        else if (isControl(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}

} // namespace

void KeepLineBreaks(QByteArray& utf8)
{
    if (!needsLineBreaksKept(utf8))
        return;
    QByteArray kept;
    // Each lone line end grows by one byte; the 16 spare bytes absorb a few of them before the
    // array has to grow.
    kept.reserve(utf8.size() + 16);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // A CR LF pair is one break, hence the extra step: without it the LF would give a second
        // one.
        if (c == '\r' || c == '\n') {
            kept.append("\r\n");
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else {
            kept.append(isControl(static_cast<unsigned char>(c)) ? ' ' : c);
        }
    }
    utf8 = std::move(kept);
}

QByteArray WithLfLineBreaks(QByteArrayView utf8)
{
    if (!utf8.contains(QByteArrayView("\r\n")))
        return {};
    QByteArray text;
    text.reserve(utf8.size());
    // Drops a CR only when an LF follows; a lone CR stays.
    for (qsizetype i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
            text.append(utf8[i]);
    return text;
}
