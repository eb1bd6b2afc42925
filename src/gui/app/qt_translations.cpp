/*
 * Finds Qt's own translation for a language given by name and keeps at most one such translator on
 * the application. The name becomes a language code, and the code picks the file to load. The
 * translator is a child of the application under a fixed object name, by which the next call finds
 * and removes it.
 */
#include "gui/app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString kTranslatorName = QStringLiteral("QtOwnTexts");

} // namespace

QString LanguageCode(const QString& languageName)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        // The C locale stands for no real language, so its name must not match.
        if (locale.language() == QLocale::C)
            continue;
        if (languageName.compare(locale.nativeLanguageName(), Qt::CaseInsensitive) == 0 ||
            languageName.compare(QLocale::languageToString(locale.language()),
                                 Qt::CaseInsensitive) == 0)
            return QLocale::languageToCode(locale.language());
    }
    return {};
}

bool InstallQtTranslations(const QString& language, QCoreApplication& app)
{
    // Start-up runs once in the program, but a test starts it many times.
    for (QTranslator* earlier :
         app.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        // Removal comes before the early returns, so a change to English also drops the earlier
        // texts.
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }
    // Qt's own texts are English already; matching a name against every
    // locale is only worth it for another language.
    if (language.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return false;
    const QString code = LanguageCode(language);
    if (code.isEmpty() || code == QLatin1String("en"))
        return false;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(kTranslatorName);
    // "Deutsch" and "German" both give the code "de" and so load qtbase_de.
    if (!translator->load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
