/*
 * Supplies the program's icons from its built-in SVG resources, by name or by image index. An
 * index is first turned into a name through a fixed table, and NamedIcon() then loads the picture
 * or takes it from its cache. Whatever cannot be found ends as a null icon.
 */
#include "gui/app/icon_set.h"

#include <QFile>
#include <QHash>

// The resources live in a static library, whose registration the linker
// would drop unless something refers to it.
static void registerIconResources()
{
    // Qt requires this macro to be used outside any namespace, which is why the function stands
    // apart from the anonymous one below.
    Q_INIT_RESOURCE(quellary);
}

namespace {

const QHash<int, QString>& namesByImageIndex()
{
    static const QHash<int, QString> table{
        {ImageIndex::SetOptions, QStringLiteral("options")},
        {ImageIndex::Copy, QStringLiteral("copy")},
        {ImageIndex::Cut, QStringLiteral("cut")},
        {ImageIndex::Find, QStringLiteral("find")},
        {ImageIndex::Paste, QStringLiteral("paste")},
        {ImageIndex::VisitHomepage, QStringLiteral("visit-homepage")},
        {ImageIndex::NewProject, QStringLiteral("new-project")},
        {ImageIndex::PrintProject, QStringLiteral("print-project")},
        {ImageIndex::SortAscending, QStringLiteral("sort-ascending")},
        {ImageIndex::SortDescending, QStringLiteral("sort-descending")},
        {ImageIndex::OpenProject, QStringLiteral("open-project")},
        {ImageIndex::SaveProjectAs, QStringLiteral("save-project-as")},
        {ImageIndex::SaveProject, QStringLiteral("save-project")},
        {ImageIndex::WhatIs, QStringLiteral("what-is")},
        {ImageIndex::ReadDisk, QStringLiteral("read-disk")},
        {ImageIndex::FindNext, QStringLiteral("find-next")},
        {ImageIndex::Wizard, QStringLiteral("wizard")},
        {ImageIndex::ReadMusicCD, QStringLiteral("read-music-cd")},
        {ImageIndex::Font, QStringLiteral("font")},
        {ImageIndex::HelpTopics, QStringLiteral("help-topics")},
        {ImageIndex::TipOfDay, QStringLiteral("tip-of-day")},
    };
    return table;
}

} // namespace

QIcon NamedIcon(const QString& name)
{
    // A static's initializer runs once, so the resources are registered on the first call, before
    // exists() looks for a path in them.
    static const bool registered = (registerIconResources(), true);
    Q_UNUSED(registered);
    // "copy" becomes ":/icons/copy.svg", so the names in the table above must match the resource
    // files.
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    if (name.isEmpty() || !QFile::exists(path))
        return QIcon();
    // The menus and the toolbar share one icon, and with it its rendered sizes.
    static QHash<QString, QIcon> cache;
    // The cache has no lock, so calls must stay on one thread.
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QIcon(path));
    return *it;
}

QString IconNameForImageIndex(int index)
{
    // An index not in the table gives an empty name, which NamedIcon() answers with a null icon.
    return namesByImageIndex().value(index);
}

QIcon IconForImageIndex(int index)
{
    return NamedIcon(IconNameForImageIndex(index));
}
