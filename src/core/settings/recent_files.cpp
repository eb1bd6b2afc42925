/*
 * Keeps a short list of file names, newest first, and moves it to and from a settings section.
 * Adding and loading share one put-on-top step, so no two entries name the same file. Adding a
 * name, clearing and loading end by calling the changed handler; saving does not.
 */
#include "core/settings/recent_files.h"

#include "core/settings/settings_store.h"

namespace {

QString itemName(int index)
{
    return QStringLiteral("Item_%1").arg(index);
}

// Puts the name at the top of the list; an entry naming the same file keeps
// the spelling in which it was listed.
void putOnTop(QStringList& items, const QString& fileName, FileNameCase nameCase)
{
    QString top = fileName;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (SameFileName(*it, fileName, nameCase)) {
            top = *it;
            items.erase(it);
            // The erase invalidates the iterator, so the loop has to stop here; one match is
            // enough, as the list holds no duplicates.
            break;
        }
    }
    items.prepend(top);
}

} // namespace

void RecentFiles::addToTop(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    putOnTop(m_items, fileName, m_nameCase);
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
        putOnTop(loaded, name, m_nameCase);
    }
    m_items = loaded;
    changed();
}

void RecentFiles::save(SettingsStore& store, const QString& section) const
{
    // Without this, a list that has become shorter would leave its old higher-numbered items
    // behind, and load would bring them back.
    store.EraseSection(section);
    for (int index = 0; index < m_items.size(); ++index)
        store.WriteValue(section, itemName(index), m_items[index]);
}

void RecentFiles::changed()
{
    if (m_changed)
        m_changed();
}
