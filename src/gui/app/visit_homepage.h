#pragma once

#include <QString>

#include <functional>

class QUrl;
class Questions;
class TextLookup;

// Opens a web address and tells `done`, later, whether a browser started.
using UrlOpener = std::function<void(const QUrl& url, std::function<void(bool)> done)>;
// The desktop's opener, xdg-open, run as a process of its own with the
// address as its one argument (no shell); the window goes on meanwhile.
// It failed when it is missing, cannot start or exits with a failure (as
// it does when there is no browser).
void OpenWithDesktop(const QUrl& url, std::function<void(bool)> done);

// Visit Homepage: asks the desktop to open the address in the default web
// browser; when no browser starts, MsgBrowserError in an error box. Only web
// addresses (http, https) are opened: the address comes from the settings
// file, and anything else would be handed to whatever program the desktop
// keeps for it.
void VisitHomepage(const QString& address, const TextLookup& texts, Questions& questions,
                   const UrlOpener& open = OpenWithDesktop);
