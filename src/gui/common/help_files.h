#pragma once

#include <QString>

// Where the help's files are, found like every data file (the current
// folder, the installed data folder, the source tree). `relative` is a
// path inside the help folder, e.g. "contents.html" or "contexts.ini".
QString HelpFilePath(const QString& relative);
