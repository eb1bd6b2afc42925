#pragma once

#include <QIcon>

// The program's own 16 x 16 pictures for menu items and toolbar buttons,
// addressed by the image index that both the menu and the toolbar use, so
// that a menu item shows the same picture as the button of its command.
// Theme icons are not used: they vary by desktop and are missing offscreen.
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

// The picture of an image index; a null icon for an index without a picture
// (a dash in the menu tables).
QIcon IconForImageIndex(int index);

// The picture of a command by its name in the command table ("cut",
// "read-disk", ...); a null icon for an unknown name.
QIcon NamedIcon(const QString& name);
