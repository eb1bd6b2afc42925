#pragma once

#include <QString>

#include <functional>

// The six message texts, English until a translation replaces them.
struct MessageTextSet
{
    QString MsgTextNotFound;
    QString MsgQuitUnsaved;
    QString MsgDiscardUnsaved;
    QString MsgBrowserError;
    QString MsgPleaseWait;
    QString MsgFinished;
};

// The interface language: the lookup of display texts by their English key
// in the language file, and the message texts. The program holds one and
// hands it to whatever shows texts; a language change takes effect at the
// next start.
class TextLookup
{
public:
    // True while a language other than English is in force; set once at start-up.
    bool TranslationActive = false;
    MessageTextSet MessageTexts = EnglishMessageTexts();

    // "quellary.lng" in the first data folder that has it, the current folder
    // first (data_files.h): the path start-up uses.
    static QString StartupLanguageFilePath();
    // The English defaults, which are also the message texts' keys.
    static MessageTextSet EnglishMessageTexts();

    void SetLanguageFilePath(const QString& path) { m_filePath = path; }
    QString LanguageFilePath() const { return m_filePath; }
    void SetLanguageSection(const QString& section) { m_section = section; }
    QString LanguageSection() const { return m_section; }

    // Switches translation on for `language`: the language becomes the
    // section every later lookup reads.
    void BeginTranslation(const QString& language);

    // The display text for an English key: the key itself while no
    // translation is active, otherwise the key's text in the current
    // language's section of the language file, read anew at each call.
    // A key the file does not translate (or a missing file or section)
    // shows the English key: an interface of empty texts helps nobody.
    QString LookupText(const QString& key) const;
    // The same for a key that is not itself the English text (the tips):
    // `english` whenever there is no translation for it.
    QString LookupTextOr(const QString& key, const QString& english) const;
    // Whether the language file holds a section for `language`; without
    // one every text would fall back to English.
    bool HasLanguageSection(const QString& language) const;

    // Told every key that LookupText is asked for; lets a check list the
    // keys the program uses, so that the language file can be held to them.
    std::function<void(const QString&)> keyWatcher;

    void SetEnglishMessageTexts() { MessageTexts = EnglishMessageTexts(); }
    // Fills the six texts through LookupText of their English defaults.
    void TranslateMessageTexts();

private:
    QString m_filePath;
    QString m_section;
};
