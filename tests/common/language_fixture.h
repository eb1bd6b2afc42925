#pragma once

#include "core/settings/text_lookup.h"

#include <QFile>
#include <QTemporaryDir>

// A language file with a "Deutsch" section of the given lines, in force as
// the current translation for as long as the fixture lives.
class GermanTranslation
{
public:
    explicit GermanTranslation(const QByteArray& lines)
    {
        QFile file(m_dir.filePath(QStringLiteral("quellary.lng")));
        if (file.open(QIODevice::WriteOnly))
            file.write("[Deutsch]\r\n" + lines);
        file.close();
        SetLanguageFilePath(file.fileName());
        SetLanguageSection(QStringLiteral("Deutsch"));
        TranslationActive = true;
    }
    ~GermanTranslation() { TranslationActive = false; }

private:
    QTemporaryDir m_dir;
};
