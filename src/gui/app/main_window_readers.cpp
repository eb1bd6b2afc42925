// The main window's reader commands: each opens its window.
#include "gui/app/main_window.h"
#include "gui/readers/read_disk_window.h"

void TForm1::ReadDisk1Click()
{
    Form3->ShowDialog();
}

void TForm1::SpeedItem14Click()
{
    ReadDisk1Click();
}
