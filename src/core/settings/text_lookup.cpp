/*
 * Looks up display texts by key in one section of a language file. Until BeginTranslation names
 * the section and switches lookups on, they return the English text without reading the file. The
 * file path must be set separately before that. Message texts are held as copies, so they change
 * only when TranslateMessageTexts runs, which has to come after both steps.
 */
#include "core/settings/text_lookup.h"

#include "core/settings/data_files.h"
#include "core/settings/profile_reader.h"

QString TextLookup::StartupLanguageFilePath()
{
    return FindDataFile(QStringLiteral("quellary.lng"));
}

MessageTextSet TextLookup::EnglishMessageTexts()
{
    // These fill the fields by position, so their order must match the declaration of
    // MessageTextSet.
    return {
        "Text Not Found!",
        "Project unsaved, are you sure you want to quit?",
        "Project unsaved, are you sure?",
        "Error open web browser!",
        "Please wait...",
        "Finished",
    };
}

void TextLookup::BeginTranslation(const QString& language)
{
    TranslationActive = true;
    m_section = language;
}

QString TextLookup::LookupText(const QString& key) const
{
    return LookupTextOr(key, key);
}

QString TextLookup::LookupTextOr(const QString& key, const QString& english) const
{
    // Comes before the check for an active translation, so keys are reported in English too.
    if (keyWatcher)
        keyWatcher(key);
    if (!TranslationActive)
        return english;
    // Read anew each time: the file is never cached.
    return ProfileReader::readText(m_filePath, m_section, key).value_or(english);
}

bool TextLookup::HasLanguageSection(const QString& language) const
{
    return ProfileReader::hasSection(m_filePath, language);
}

void TextLookup::TranslateMessageTexts()
{
    // Takes the keys from the defaults and not from MessageTexts, which may already hold
    // translated texts that would not work as keys.
    const MessageTextSet keys = EnglishMessageTexts();
    MessageTexts.MsgTextNotFound = LookupText(keys.MsgTextNotFound);
    MessageTexts.MsgQuitUnsaved = LookupText(keys.MsgQuitUnsaved);
    MessageTexts.MsgDiscardUnsaved = LookupText(keys.MsgDiscardUnsaved);
    MessageTexts.MsgBrowserError = LookupText(keys.MsgBrowserError);
    MessageTexts.MsgPleaseWait = LookupText(keys.MsgPleaseWait);
    MessageTexts.MsgFinished = LookupText(keys.MsgFinished);
}
