#pragma once

#include <QString>

// Where the help's files are: the one place that knows. `relative` is a
// path inside the help folder, e.g. "contents.html" or "contexts.ini".
QString HelpFilePath(const QString& relative);
