#pragma once

#include "core/base/file_names.h"

#include <QString>
#include <QStringList>

#include <functional>

class SettingsStore;

// The recent-files list: at most four full file names, most recent first.
class RecentFiles
{
public:
    static constexpr int kCapacity = 4;

    // Names are compared as the file system compares them; a test may ask
    // for the other platforms' rule.
    explicit RecentFiles(FileNameCase nameCase = kPlatformFileNameCase) : m_nameCase(nameCase) {}

    const QStringList& items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Puts the name at the top; an entry that names the same file moves
    // there as it was listed, and the oldest entries beyond the capacity drop
    // off. An empty name is ignored.
    void addToTop(const QString& fileName);
    void clear();

    // Empties the list and reads "Item_3" .. "Item_0" of the section, each
    // non-empty one put at the top, so "Item_0" ends first.
    void load(const SettingsStore& store, const QString& section);
    // Erases the section and writes "Item_0", "Item_1", ... in list order.
    void save(SettingsStore& store, const QString& section) const;

    // Called after every change (the menu is rebuilt from it).
    void setChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed();

    FileNameCase m_nameCase;
    QStringList m_items;
    std::function<void()> m_changed;
};
