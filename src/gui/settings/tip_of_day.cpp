#include "gui/settings/tip_of_day.h"

TTipOfDay::TTipOfDay(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TipOfDay"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
}
