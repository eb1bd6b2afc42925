// The CDDB conversation fed arbitrary server bytes in arbitrary pieces: no
// crash, a server that sends more than the limits is dropped, and nothing
// with a control character reaches the table or a command.
#include "fuzz_support.h"

#include "core/readers/cddb_conversation.h"
#include "core/readers/cddb_line_splitter.h"

namespace {

bool hasControl(const QString& text)
{
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return true;
    return false;
}

void check(const CddbEvents& events)
{
    for (const CddbEvent& event : events) {
        if (event.kind == CddbEvent::Kind::Send && hasControl(event.text))
            PropertyFailed("a command carries a control character");
        if (event.kind == CddbEvent::Kind::Match &&
            (hasControl(event.artist) || hasControl(event.album)))
            PropertyFailed("artist or album carries a control character");
        if (event.kind == CddbEvent::Kind::Titles)
            for (const QString& title : event.titles)
                if (hasControl(title))
                    PropertyFailed("a title carries a control character");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CddbRequest request;
    request.userName = QStringLiteral("fuzzer");
    request.queryLine = QStringLiteral("cddb query 8a0a1b0c 2 150 20000 600");
    request.discId = QStringLiteral("8a0a1b0c");
    CddbConversation conversation(request);
    check(conversation.start());
    check(conversation.connected(QStringLiteral("127.0.0.1")));

    // The first byte sets the size of the pieces the bytes arrive in.
    if (size == 0)
        return 0;
    const size_t piece = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    size_t left = size - 1;
    CddbLineSplitter splitter;
    qint64 lines = 0;
    qint64 received = 0;
    while (left > 0 && !conversation.isOver()) {
        const size_t now = std::min(piece, left);
        received += qint64(now);
        for (const QByteArray& line : splitter.feed(QByteArrayView(bytes, qsizetype(now)))) {
            ++lines;
            check(conversation.receiveLine(line));
            if (conversation.isOver())
                break;
        }
        check(conversation.bytesCutOff(splitter.takeCutBytes()));
        bytes += now;
        left -= now;
    }
    // Line ends and an unfinished last line are not counted as bytes: allow
    // for them.
    const qint64 slack =
        2 * qint64(CddbConversation::kMaxLines) + CddbLineSplitter::kMaxLineBytes + qint64(piece);
    if (!conversation.isOver() &&
        (lines > CddbConversation::kMaxLines || received > CddbConversation::kMaxBytes + slack))
        PropertyFailed("a server past the limits was not dropped");
    check(conversation.connectionLost(QString()));
    return 0;
}
