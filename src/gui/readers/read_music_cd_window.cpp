#include "gui/readers/read_music_cd_window.h"

TReadMusicCD::TReadMusicCD(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReadMusicCD"));
    setWindowTitle(QStringLiteral("Read Music CD"));
}
