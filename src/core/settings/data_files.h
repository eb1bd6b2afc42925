#pragma once

#include <QString>
#include <QStringList>

// Where the program's data files (the language file, the language list, the
// help) are found. The folders are tried in this order:
//   1. the current folder, so that a start in a folder holding its own files
//      keeps working;
//   2. the installed data folder, "<program folder>/../share/quellary";
//   3. only while the program runs from its build folder: the source tree's
//      "lang/" and the source tree itself (so that "help/..." resolves there).
// The environment variable QUELLARY_DATA_DIR, when set, replaces 2 and 3 by
// the one folder it names; set but empty, it leaves the current folder alone.

inline constexpr char kDataFolderVariable[] = "QUELLARY_DATA_DIR";

// The folders to try, in order, the current folder first.
QStringList DataFolders();

// The folders after the current one for a program whose executable lives in
// `programFolder`; the environment variable is not consulted.
QStringList ProgramDataFolders(const QString& programFolder);

// The first existing "<folder>/<relativePath>" of DataFolders(); when none
// exists, the current folder's, so that an error names the place a user
// would look first. Native separators.
QString FindDataFile(const QString& relativePath);
