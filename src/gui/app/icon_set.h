#pragma once

#include <QIcon>
#include <QString>

// The program's own pictures: SVG files drawn on a 16 x 16 grid and compiled
// into the program as ":/icons/<name>.svg". Theme icons are not used: they
// vary by desktop and are missing offscreen.

// The icon of a name such as "save-project"; a null icon for a name without
// a file.
QIcon NamedIcon(const QString& name);

// The program's own icon, a catalogue card with a disc: the application's
// window icon and the document window's corner.
inline const QString kProgramIconName = QStringLiteral("quellary");

// The image indexes that the menu and the toolbar share, so that a menu item
// shows the same picture as the button of its command.
namespace ImageIndex {
constexpr int SetOptions = 4;
constexpr int Copy = 5;
constexpr int Cut = 6;
constexpr int Find = 7;
constexpr int Paste = 8;
constexpr int VisitHomepage = 9;
constexpr int NewProject = 10;
constexpr int PrintProject = 12;
constexpr int SortAscending = 13;
constexpr int SortDescending = 14;
constexpr int OpenProject = 15;
constexpr int SaveProjectAs = 16;
constexpr int SaveProject = 17;
constexpr int WhatIs = 19;
constexpr int ReadDisk = 21;
constexpr int FindNext = 22;
constexpr int Wizard = 23;
constexpr int ReadMusicCD = 24;
constexpr int Font = 25;
constexpr int HelpTopics = 26;
constexpr int TipOfDay = 27;
} // namespace ImageIndex

// The icon name of an image index; empty for an index without a picture
// (a dash in the menu tables).
QString IconNameForImageIndex(int index);

// The picture of an image index; a null icon for an index without one.
QIcon IconForImageIndex(int index);
