#pragma once

#include <QString>

class QCoreApplication;

// Qt's own texts (the standard buttons of message and input boxes, the
// document window's system menu, the text boxes' context menus) in the
// interface language, from Qt's translations installed on the system.

// The ISO 639 code of a language named as the language list names it: by
// its own name ("Deutsch") or its English one ("German"), letter case
// ignored. Empty when no language has that name.
QString LanguageCode(const QString& languageName);

// Puts Qt's texts for `language` in force in place of any loaded before.
// True when they were found; false for English, for a name that is no known
// language, and when Qt's translations for it are not installed (Qt's texts
// then stay English).
bool InstallQtTranslations(const QString& language, QCoreApplication& app);
