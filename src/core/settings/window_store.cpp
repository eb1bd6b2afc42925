/*
 * Saves and restores a window's state through the settings store: its placement, an optional
 * recent-files list and its bound properties. A restore has to come first, since both kinds of
 * save refuse to write until one has completed. Two flags track this: one records that a restore
 * took place, the other whether a save was begun since the latest one. Each restore and each write
 * opens a store of its own.
 */
#include "core/settings/window_store.h"

#include "core/settings/recent_files.h"
#include "core/settings/settings_store.h"

#include <QStringList>

ShowState ShowStateFromShowCmd(int showCmd)
{
    switch (showCmd) {
    case 2:
    case 6:
    case 7:
        return ShowState::Minimized;
    case 3:
        return ShowState::Maximized;
    default:
        return ShowState::Normal;
    }
}

static QString fourNumbers(int a, int b, int c, int d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

void WritePlacement(SettingsStore& store, const QString& section, const WindowPlacement& p,
                    bool beingDestroyed)
{
    // For a 1920 by 1080 screen this gives "(1920x1080)". Positions are stored twice below, under
    // a name with this suffix and under the plain name; ReadNormalRect uses the plain one.
    const QString screen = QStringLiteral("(%1x%2)").arg(p.screenWidth).arg(p.screenHeight);
    const QString minMax = fourNumbers(p.minimizedX, p.minimizedY, p.maximizedX, p.maximizedY);
    const PlacementRect& r = p.normalRect;
    const QString normal = fourNumbers(r.left, r.top, r.right, r.bottom);

    store.WriteValue(section, QStringLiteral("Flags"), QString::number(p.flags));
    store.WriteValue(section, QStringLiteral("ShowCmd"), QString::number(p.showCmd));
    store.WriteValue(section, QStringLiteral("PixelsPerInch"), QString::number(p.pixelsPerInch));
    store.WriteValue(section, QStringLiteral("MinMaxPos") + screen, minMax);
    store.WriteValue(section, QStringLiteral("MinMaxPos"), minMax);
    store.WriteValue(section, QStringLiteral("NormPos") + screen, normal);
    store.WriteValue(section, QStringLiteral("NormPos"), normal);
    store.WriteValue(section, QStringLiteral("Visible"),
                     beingDestroyed ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<PlacementRect> ReadNormalRect(SettingsStore& store, const QString& section)
{
    const QStringList numbers =
        store.ReadValue(section, QStringLiteral("NormPos"), QString()).split(QLatin1Char(','));
    // A missing value also ends here: splitting empty text gives one empty part, not four.
    if (numbers.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const PlacementRect rect{values[0], values[1], values[2], values[3]};
    // Right and bottom are exclusive, so "10,10,10,50" has a width of 0 and is rejected. Negative
    // coordinates are accepted as long as the rectangle has an extent.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return std::nullopt;
    return rect;
}

WindowStore::WindowStore(QString section, bool restoresShowState, PropertyList properties)
    : m_section(std::move(section)), m_restoresShowState(restoresShowState),
      m_properties(std::move(properties))
{}

void WindowStore::attachRecentFiles(RecentFiles* list, const QString& section)
{
    // Only the pointer is kept, so the list must outlive its use by restore and the saves. A null
    // pointer leaves the list out of both.
    m_recentFiles = list;
    m_recentSection = section;
}

ShowState WindowStore::restore()
{
    const SettingsStore store;
    ShowState state = ShowState::Normal;
    // When no value is stored, the default 0 maps to Normal.
    if (m_restoresShowState)
        state = ShowStateFromShowCmd(store.ReadInteger(m_section, QStringLiteral("ShowCmd"), 0));
    if (m_recentFiles)
        m_recentFiles->load(store, m_recentSection);
    ReadProperties(store, m_section, m_properties);
    // Set only after everything has been read, so a restore that ends in an exception does not
    // enable saving for the first time.
    m_restored = true;
    m_savedSinceRestore = false;
    return state;
}

bool WindowStore::save(const WindowPlacement& placement)
{
    // Before a restore the bound variables do not yet hold the stored values, and writing them
    // would replace what is stored.
    if (!m_restored)
        return false;
    write(placement, false);
    return true;
}

bool WindowStore::saveOnDestroy(const WindowPlacement& placement)
{
    // After restore and save, this returns false and leaves "Visible" at "0"; another restore
    // clears the flag and makes the final save possible again.
    if (!m_restored || m_savedSinceRestore)
        return false;
    write(placement, true);
    return true;
}

void WindowStore::write(const WindowPlacement& placement, bool beingDestroyed)
{
    // Counted as saved even when the write fails: the failure is reported once.
    m_savedSinceRestore = true;
    SettingsStore store;
    WritePlacement(store, m_section, placement, beingDestroyed);
    if (m_recentFiles)
        m_recentFiles->save(store, m_recentSection);
    WriteProperties(store, m_section, m_properties);
    // Destroying the store would write the changes as well, but only this call reports a failure,
    // by throwing UserError to the caller of the save.
    store.sync();
}
