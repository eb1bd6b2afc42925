#pragma once

#include <QString>

// The program's four-part version number, set once in the build.
QString ProgramVersion();

// The About box's version line: "Version", a blank and the major and minor
// numbers joined by "." ("Version 1.0" for 1.0.1.97); "Version Unknown"
// when the version does not read as numbers.
QString VersionLine(const QString& fourPartVersion = ProgramVersion());
