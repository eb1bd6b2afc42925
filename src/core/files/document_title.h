#pragma once

#include <QString>

// The document window's caption for a project file: the name after the last
// folder separator less its last four characters (the ".qlx"); a name of
// four characters or fewer gives an empty title.
QString DocumentTitle(const QString& fileName);

// The folder of a file, up to and including the last separator; empty for a
// name without one.
QString FolderOf(const QString& fileName);
