#include "core/document/one_line_text.h"

namespace {

constexpr bool isControl(char16_t c)
{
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
