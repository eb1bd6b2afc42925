#pragma once

#include "core/settings/stored_property.h"

#include <QString>

#include <optional>

class RecentFiles;
class SettingsStore;

// The show state a store restores (only a store that restores the state).
enum class ShowState
{
    Normal,
    Minimized,
    Maximized
};

// "ShowCmd" codes: 1, 5, 9 normal; 2, 6, 7 minimized; 3 maximized; others normal.
ShowState ShowStateFromShowCmd(int showCmd);

// A rectangle as left, top, right, bottom (right and bottom exclusive).
struct PlacementRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The window's placement, filled by the window layer before a save.
struct WindowPlacement
{
    int flags = 0;   // placement flags; add 1 for a minimized MDI child
    int showCmd = 1; // 1 normal, 2 minimized, 3 maximized
    int pixelsPerInch = 96;
    int screenWidth = 0;
    int screenHeight = 0;
    int minimizedX = -1;
    int minimizedY = -1;
    int maximizedX = -1;
    int maximizedY = -1;
    PlacementRect normalRect;
};

// Writes "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos(WxH)", "MinMaxPos",
// "NormPos(WxH)", "NormPos", "Visible" ("1" when destroyed, else "0").
void WritePlacement(SettingsStore& store, const QString& section, const WindowPlacement& placement,
                    bool beingDestroyed);

// The normal rectangle that WritePlacement stored ("NormPos": left, top,
// right, bottom); nothing when none is stored or the value is unusable
// (not four numbers, or an empty rectangle).
std::optional<PlacementRect> ReadNormalRect(SettingsStore& store, const QString& section);

// Keeps a window's state in a section of the settings store: its show
// state (optional), a recent-files list (optional) and stored properties
// bound to the window's variables. The window calls restore() each time it
// is shown and save() when a close is granted.
class WindowStore
{
public:
    WindowStore(QString section, bool restoresShowState, PropertyList properties = {});

    // Replaces the bound properties, e.g. when their encoding depends on the
    // screen the window is on.
    void setProperties(PropertyList properties) { m_properties = std::move(properties); }

    // Loads and saves the list with the store, in the given section.
    void attachRecentFiles(RecentFiles* list, const QString& section);

    // Reads the show state (Normal unless this store restores it), the
    // recent-files list and the properties, in that order.
    ShowState restore();
    // Writes the placement record, the recent-files list and the
    // properties. Does nothing and returns false when the store has not
    // restored in this run. Throws UserError when the settings cannot be
    // written (the values already written stay in the store's memory).
    bool save(const WindowPlacement& placement);
    // The save at program end: only when nothing was saved since the last
    // restore; "Visible" is then "1".
    bool saveOnDestroy(const WindowPlacement& placement);

private:
    void write(const WindowPlacement& placement, bool beingDestroyed);

    QString m_section;
    bool m_restoresShowState;
    PropertyList m_properties;
    RecentFiles* m_recentFiles = nullptr;
    QString m_recentSection;
    bool m_restored = false;
    bool m_savedSinceRestore = false;
};
