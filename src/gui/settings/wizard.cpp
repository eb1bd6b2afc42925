#include "gui/settings/wizard.h"

#include <QCheckBox>

TForm7::TForm7(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Wizard"));
    ShowWizardCheckBox = new QCheckBox(QStringLiteral("Show Wizard At Startup"), this);
    ShowWizardCheckBox->setObjectName(QStringLiteral("ShowWizardCheckBox"));
    ShowWizardCheckBox->setChecked(true);
}
