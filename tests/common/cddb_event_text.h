#pragma once

#include "core/readers/cddb_conversation.h"

#include <QStringList>

// A CDDB conversation event as one readable line, for comparing in tests:
// "send cddb read rock 0c01ac02", "status Finished!", "match Artist|Album",
// "titles One|Two" (with " year 1980" when the entry has one),
// "choose rock 0c01ac02 A / B|misc ...", "info ...", "error ...", "ask ...", "enable", "close".
inline QString CddbEventText(const CddbEvent& e)
{
    using Kind = CddbEvent::Kind;
    switch (e.kind) {
    case Kind::Send:
        return QStringLiteral("send ") + e.text;
    case Kind::Status:
        return QStringLiteral("status ") + e.text;
    case Kind::StopTimer:
        return QStringLiteral("stop timer");
    case Kind::EnableWindow:
        return QStringLiteral("enable");
    case Kind::Information:
        return QStringLiteral("info ") + e.text;
    case Kind::Error:
        return QStringLiteral("error ") + e.text;
    case Kind::Match:
        return QStringLiteral("match ") + e.artist + QLatin1Char('|') + e.album;
    case Kind::CloseSocket:
        return QStringLiteral("close");
    case Kind::Titles:
        return QStringLiteral("titles ") + e.titles.join(QLatin1Char('|')) +
               (e.year.isEmpty() ? QString() : QStringLiteral(" year ") + e.year);
    case Kind::AskReconnect:
        return QStringLiteral("ask ") + e.text;
    case Kind::ChooseMatch:
        return QStringLiteral("choose ") + e.choices.join(QLatin1Char('|'));
    }
    return {};
}

inline QStringList CddbEventTexts(const CddbEvents& events)
{
    QStringList texts;
    for (const CddbEvent& e : events)
        texts << CddbEventText(e);
    return texts;
}
