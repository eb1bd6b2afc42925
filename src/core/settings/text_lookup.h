#pragma once

#include <QString>

// The interface language and the lookup of display texts by their English key.

// True while a language other than English is in force; set once at start-up.
extern bool TranslationActive;

// The language-file store: the path of "quellary.lng" (fixed at start-up) and
// the section (the current language name, fixed when translation starts).
void SetLanguageFilePath(const QString& path);
// "quellary.lng" in the process's current folder: the path set at start-up.
QString StartupLanguageFilePath();
QString LanguageFilePath();
void SetLanguageSection(const QString& section);
QString LanguageSection();

// Switches translation on for `language`: sets TranslationActive and makes
// the language the section every later lookup reads.
void BeginTranslation(const QString& language);

// The display text for an English key: the key itself while no translation
// is active, otherwise the key's text in the current language's section of
// the language file, read anew at each call; empty when the file, the
// section or the key is missing.
QString LookupText(const QString& key);

// The six program-wide message texts.
struct MessageTextSet
{
    QString MsgTextNotFound;
    QString MsgQuitUnsaved;
    QString MsgDiscardUnsaved;
    QString MsgBrowserError;
    QString MsgPleaseWait;
    QString MsgFinished;
};
extern MessageTextSet MessageTexts;

// The English defaults, which are also the texts' keys in the language file.
MessageTextSet EnglishMessageTexts();

// Sets the six texts to their English defaults.
void SetEnglishMessageTexts();
// Fills the six texts through LookupText of their English defaults.
void TranslateMessageTexts();
