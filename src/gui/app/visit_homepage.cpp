#include "gui/app/visit_homepage.h"

#include "core/app/questions.h"
#include "core/settings/text_lookup.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void VisitHomepage(const QString& address, const TextLookup& texts, Questions& questions,
                   const UrlOpener& open)
{
    if (!open(QUrl(address, QUrl::TolerantMode)))
        questions.error(texts.MessageTexts.MsgBrowserError);
}
