#pragma once

#include <QDialog>

class QCheckBox;

// The project Wizard. Created once at start-up, hidden. Its pages are not
// built yet; it already holds the "Show Wizard At Startup" box, whose state
// the main window stores as "ShowWizard" when it closes.
class TForm7 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    // Ticked when the Wizard should open at the next start.
    QCheckBox* ShowWizardCheckBox;
};
