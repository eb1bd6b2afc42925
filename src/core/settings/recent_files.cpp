#include "core/settings/recent_files.h"

#include "core/settings/settings_store.h"

static QString itemName(int index)
{
    return QStringLiteral("Item_%1").arg(index);
}

void RecentFiles::addToTop(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    m_items.removeIf(
        [&](const QString& item) { return item.compare(fileName, Qt::CaseInsensitive) == 0; });
    m_items.prepend(fileName);
    while (m_items.size() > kCapacity)
        m_items.removeLast();
    changed();
}

void RecentFiles::clear()
{
    m_items.clear();
    changed();
}

void RecentFiles::load(const SettingsStore& store, const QString& section)
{
    QStringList loaded;
    for (int index = kCapacity - 1; index >= 0; --index) {
        const QString name = store.ReadValue(section, itemName(index), QString());
        if (name.isEmpty())
            continue;
        loaded.removeIf(
            [&](const QString& item) { return item.compare(name, Qt::CaseInsensitive) == 0; });
        loaded.prepend(name);
    }
    m_items = loaded;
    changed();
}

void RecentFiles::save(SettingsStore& store, const QString& section) const
{
    store.EraseSection(section);
    for (int index = 0; index < m_items.size(); ++index)
        store.WriteValue(section, itemName(index), m_items[index]);
}

void RecentFiles::changed()
{
    if (m_changed)
        m_changed();
}
