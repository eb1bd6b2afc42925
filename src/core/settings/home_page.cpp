/*
 * Reads the address from the settings store anew on each call, with a built-in fallback.
 */
#include "core/settings/home_page.h"

#include "core/settings/settings_store.h"

QString ReadHomePageAddress()
{
    const QString address = SettingsStore().ReadValue(kPropertiesSection, kHomePageValue, {});
    return address.isEmpty() ? kDefaultHomePage : address;
}
