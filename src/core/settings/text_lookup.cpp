#include "core/settings/text_lookup.h"

#include "core/settings/profile_reader.h"

#include <QDir>

bool TranslationActive = false;

namespace {

QString& languageFilePath()
{
    static QString path;
    return path;
}

QString& languageSection()
{
    static QString section;
    return section;
}

} // namespace

void SetLanguageFilePath(const QString& path)
{
    languageFilePath() = path;
}

QString StartupLanguageFilePath()
{
    return QDir::toNativeSeparators(QDir(QDir::currentPath()).filePath("quellary.lng"));
}

QString LanguageFilePath()
{
    return languageFilePath();
}

void SetLanguageSection(const QString& section)
{
    languageSection() = section;
}

QString LanguageSection()
{
    return languageSection();
}

void BeginTranslation(const QString& language)
{
    TranslationActive = true;
    SetLanguageSection(language);
}

QString LookupText(const QString& key)
{
    if (!TranslationActive)
        return key;
    // Read anew each time: the file is never cached.
    return ProfileReader::readText(LanguageFilePath(), LanguageSection(), key).value_or(QString());
}

MessageTextSet EnglishMessageTexts()
{
    return {
        "Text Not Found!",
        "Project unsaved, are you sure you want to quit?",
        "Project unsaved, are you sure?",
        "Error open web browser!",
        "Please wait...",
        "Finished",
    };
}

MessageTextSet MessageTexts = EnglishMessageTexts();

void SetEnglishMessageTexts()
{
    MessageTexts = EnglishMessageTexts();
}

void TranslateMessageTexts()
{
    const MessageTextSet keys = EnglishMessageTexts();
    MessageTexts.MsgTextNotFound = LookupText(keys.MsgTextNotFound);
    MessageTexts.MsgQuitUnsaved = LookupText(keys.MsgQuitUnsaved);
    MessageTexts.MsgDiscardUnsaved = LookupText(keys.MsgDiscardUnsaved);
    MessageTexts.MsgBrowserError = LookupText(keys.MsgBrowserError);
    MessageTexts.MsgPleaseWait = LookupText(keys.MsgPleaseWait);
    MessageTexts.MsgFinished = LookupText(keys.MsgFinished);
}
