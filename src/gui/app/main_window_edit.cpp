// The main window's editing commands: each forwards to the project.
#include "gui/app/main_window.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Text copied on this platform ends its lines with LF alone; the paste
// rules split lines at CR, so such text is brought to CR LF first.
QString clipboardTextWithCrLf()
{
    QString text = QGuiApplication::clipboard()->text();
    if (!text.contains(QLatin1Char('\r')))
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

void TForm1::Paste1Click()
{
    projectForCommand().Paste(clipboardTextWithCrLf());
}

void TForm1::SpeedItem9Click()
{
    Paste1Click();
}
