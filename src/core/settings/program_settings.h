#pragma once

#include "core/settings/stored_property.h"

#include <QString>

// The main window's own values in the store's "Properties" section: the
// interface language and whether the Wizard opens at start-up.
struct ProgramSettings
{
    QString Language = QStringLiteral("English");
    QString ShowWizard; // "yes" or "no"; empty while unset

    bool showWizardAtStartup() const { return ShowWizard == QLatin1String("yes"); }
    void setShowWizardAtStartup(bool on)
    {
        ShowWizard = on ? QStringLiteral("yes") : QStringLiteral("no");
    }
    bool isEnglish() const { return Language == QLatin1String("English"); }
};

// "Language" and "ShowWizard".
PropertyList ProgramSettingsProperties(ProgramSettings& settings);

// Reads both values; an empty or missing language is English.
ProgramSettings ReadProgramSettings();
// Writes both values (ShowWizard only when it has one). Throws UserError when the settings cannot
// be written.
void WriteProgramSettings(ProgramSettings settings);
