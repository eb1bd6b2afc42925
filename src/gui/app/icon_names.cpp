/*
 * Finds an icon by its name: a fixed table turns the name into an image index, and
 * IconForImageIndex() supplies the picture for it.
 */
#include "gui/app/icon_set.h"

#include <QHash>

QIcon NamedIcon(const QString& name)
{
    // Built on the first call and kept for later ones. Names are compared exactly, so "copy" is
    // found and "Copy" is not.
    static const QHash<QString, int> indexes{
        {"options", ImageIndex::SetOptions},
        {"copy", ImageIndex::Copy},
        {"cut", ImageIndex::Cut},
        {"find", ImageIndex::Find},
        {"paste", ImageIndex::Paste},
        {"homepage", ImageIndex::VisitHomepage},
        {"new-project", ImageIndex::NewProject},
        {"print-project", ImageIndex::PrintProject},
        {"sort-ascending", ImageIndex::SortAscending},
        {"sort-descending", ImageIndex::SortDescending},
        {"open-project", ImageIndex::OpenProject},
        {"save-project-as", ImageIndex::SaveProjectAs},
        {"save-project", ImageIndex::SaveProject},
        {"what-is", ImageIndex::WhatIs},
        {"read-disk", ImageIndex::ReadDisk},
        {"find-next", ImageIndex::FindNext},
        {"wizard", ImageIndex::Wizard},
        {"read-music-cd", ImageIndex::ReadMusicCD},
        {"font", ImageIndex::Font},
        {"help-topics", ImageIndex::HelpTopics},
        {"tip-of-day", ImageIndex::TipOfDay},
    };
    const auto it = indexes.constFind(name);
    // A name missing from the table gives a null icon, which the caller can test with isNull().
    return it == indexes.constEnd() ? QIcon() : IconForImageIndex(*it);
}
