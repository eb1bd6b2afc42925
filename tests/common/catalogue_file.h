#pragma once

#include "core/document/table.h"
#include "core/files/project_file.h"

#include <QString>

// A small saved catalogue for tests of what happens around its file: one
// column "Title" with "Disc 1" to "Disc 3". Returns the file name.
inline QString writeCatalogue(const QString& fileName)
{
    Table table;
    table.setColumnCount(2);
    table.setRowCount(4);
    table.setCell(1, 0, QStringLiteral("Title"));
    for (int r = 1; r < 4; ++r)
        table.setCell(1, r, QStringLiteral("Disc %1").arg(r));
    table.renumber();
    SaveToProjectFile(table, fileName);
    return fileName;
}

// The table a project file holds.
inline Table readBack(const QString& fileName)
{
    Table table;
    LoadFromProjectFile(table, fileName);
    return table;
}
