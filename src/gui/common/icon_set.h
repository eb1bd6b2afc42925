#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's own pictures: SVG files drawn on a 16 x 16 grid and compiled
// into the program as ":/icons/<name>.svg". Theme icons are not used: they
// vary by desktop and are missing offscreen.

// The icon of a name such as "save-project"; a null icon for a name without
// a file.
QIcon NamedIcon(const QString& name);

// A larger picture of a window, ":/pictures/<name>.svg", drawn at `size`;
// a null pixmap for a name without a file.
QPixmap NamedPicture(const QString& name, QSize size);

// The program's own icon, a catalogue card with a disc: the application's
// window icon and the document window's corner.
inline const QString kProgramIconName = QStringLiteral("quellary");
