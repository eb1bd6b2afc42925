#pragma once

#include <QString>

class Questions;
class TextLookup;

// Visit Homepage: asks the desktop to open the address in the default web
// browser; when no browser starts, MsgBrowserError in an error box.
void VisitHomepage(const QString& address, const TextLookup& texts, Questions& questions);
