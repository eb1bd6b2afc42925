#include "gui/common/help_files.h"

#include <QDir>

QString HelpFilePath(const QString& relative)
{
    return QDir(QStringLiteral(QUELLARY_HELP_DIR)).filePath(relative);
}
