#pragma once

#include <QString>

// The help's context numbers, mapped to their topics by the editable file
// contexts.ini of the help folder:
//
//   [Contexts]
//   507=popup_cut.html
//   90=read_disk.html#masks
//
// The topic is a path inside the help folder, with an optional anchor.
// Empty for a number the file does not list, or when the file is missing.
QString HelpTopicOf(int context);

// The file names of the contents page and the index page.
inline const QString kHelpContentsPage = QStringLiteral("contents.html");
inline const QString kHelpIndexPage = QStringLiteral("keywords.html");
