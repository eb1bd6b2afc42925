#pragma once

#include "core/settings/text_lookup.h"

#include <QFile>
#include <QTemporaryDir>

// A language file with a "Deutsch" section of the given lines, in force in
// `texts` as the current translation for as long as the fixture lives.
class GermanTranslation
{
public:
    GermanTranslation(TextLookup& texts, const QByteArray& lines) : m_texts(texts)
    {
        QFile file(m_dir.filePath(QStringLiteral("quellary.lng")));
        if (file.open(QIODevice::WriteOnly))
            file.write("[Deutsch]\r\n" + lines);
        file.close();
        texts.SetLanguageFilePath(file.fileName());
        texts.BeginTranslation(QStringLiteral("Deutsch"));
    }
    ~GermanTranslation() { m_texts.TranslationActive = false; }

private:
    TextLookup& m_texts;
    QTemporaryDir m_dir;
};
