// The main window's reader commands: each opens its window.
#include "gui/app/main_window.h"
#include "gui/readers/read_disk_window.h"
#include "gui/readers/read_music_cd_window.h"

void TForm1::ReadDisk1Click()
{
    Form3->ShowDialog();
}

void TForm1::SpeedItem14Click()
{
    ReadDisk1Click();
}

void TForm1::ReadMCDClick()
{
    SpeedItem19Click();
}

void TForm1::SpeedItem19Click()
{
    projectForCommand();
    ReadMusicCD->Execute();
}
