#include "gui/app/visit_homepage.h"

#include "core/app/questions.h"
#include "core/settings/text_lookup.h"

#include <QDesktopServices>
#include <QUrl>

void VisitHomepage(const QString& address, const TextLookup& texts, Questions& questions)
{
    if (!QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode)))
        questions.error(texts.MessageTexts.MsgBrowserError);
}
