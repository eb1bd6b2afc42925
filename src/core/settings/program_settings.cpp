/*
 * Loads and saves the main window's values through one property list, opening a SettingsStore for
 * each call.
 */
#include "core/settings/program_settings.h"

#include "core/settings/settings_store.h"

PropertyList ProgramSettingsProperties(ProgramSettings& settings)
{
    // ShowWizard must stay last, because WriteProgramSettings removes it with pop_back().
    return {TextProperty(QStringLiteral("Language"), settings.Language),
            TextProperty(QStringLiteral("ShowWizard"), settings.ShowWizard)};
}

ProgramSettings ReadProgramSettings()
{
    ProgramSettings settings;
    // Emptied first, so that the test after reading alone decides when the default language
    // applies.
    settings.Language.clear();
    const SettingsStore store;
    ReadProperties(store, kPropertiesSection, ProgramSettingsProperties(settings));
    if (settings.Language.isEmpty())
        settings.Language = ProgramSettings().Language;
    return settings;
}

// Taken by value because the property list needs an object it can modify.
void WriteProgramSettings(ProgramSettings settings)
{
    SettingsStore store;
    PropertyList properties = ProgramSettingsProperties(settings);
    // A value nobody set stays unset rather than becoming a choice.
    if (settings.ShowWizard.isEmpty())
        properties.pop_back();
    WriteProperties(store, kPropertiesSection, properties);
    store.sync();
}
