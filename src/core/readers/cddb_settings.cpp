/*
 * Moves the CD and CDDB connection values between the settings store and a plain struct: read()
 * starts from the struct's defaults and overrides them with usable stored values, and
 * writeConnection() puts part of them back.
 */
#include "core/readers/cddb_settings.h"

#include "core/settings/settings_store.h"

namespace {

int readInRange(const SettingsStore& store, const char* name, int lowest, int highest,
                int defaultValue)
{
    const int value =
        store.ReadInteger(kPropertiesSection, QString::fromLatin1(name), defaultValue);
    // A value out of range is not clamped: port 70000 gives 8880, not 65535.
    return value >= lowest && value <= highest ? value : defaultValue;
}

} // namespace

CddbSettings CddbSettings::read(const SettingsStore& store)
{
    CddbSettings settings;
    settings.cdDevice = store.ReadValue(kPropertiesSection, QStringLiteral("CdDevice"), QString());
    const QString host = store.ReadValue(kPropertiesSection, QStringLiteral("CddbHost"), QString());
    // An empty host leaves kDefaultHost in place, while an empty device is kept, as it stands for
    // the default drive.
    if (!host.isEmpty())
        settings.cddbHost = host;
    settings.cddbPort = readInRange(store, "CddbPort", 1, 65535, kDefaultPort);
    // A day is far beyond any server's patience; the bound keeps the timer's
    // milliseconds within range.
    settings.cddbReplyTimeout =
        readInRange(store, "CddbReplyTimeout", 1, 24 * 60 * 60, kDefaultReplyTimeout);
    return settings;
}

void CddbSettings::writeConnection(SettingsStore& store) const
{
    store.WriteValue(kPropertiesSection, QStringLiteral("CdDevice"), cdDevice);
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbHost"), cddbHost);
    // Written without a range check; read() applies the range.
    store.WriteValue(kPropertiesSection, QStringLiteral("CddbPort"), QString::number(cddbPort));
}
