/*
 * Looks up a help file as a data file under "help/".
 */
#include "gui/common/help_files.h"

#include "core/settings/data_files.h"

QString HelpFilePath(const QString& relative)
{
    return FindDataFile(QStringLiteral("help/") + relative);
}
