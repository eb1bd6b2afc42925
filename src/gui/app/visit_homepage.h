#pragma once

#include <QString>

#include <functional>

class QUrl;
class Questions;
class TextLookup;

// Opens a web address; false when no browser could be started.
using UrlOpener = std::function<bool(const QUrl&)>;
// The desktop's default browser.
bool OpenWithDesktop(const QUrl& url);

// Visit Homepage: asks the desktop to open the address in the default web
// browser; when no browser starts, MsgBrowserError in an error box.
void VisitHomepage(const QString& address, const TextLookup& texts, Questions& questions,
                   const UrlOpener& open = OpenWithDesktop);
