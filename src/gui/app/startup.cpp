#include "gui/app/startup.h"

#include "gui/app/icon_set.h"
#include "gui/app/main_window.h"
#include "gui/document/document_window.h"
#include "gui/document/find_dialog.h"
#include "gui/readers/read_disk_window.h"
#include "gui/readers/read_music_cd_window.h"
#include "gui/settings/options_dialog.h"
#include "gui/settings/tip_of_day.h"
#include "gui/settings/wizard.h"

#include <QApplication>
#include <QCheckBox>

namespace {

QString helpFile;

} // namespace

void InitializeApplication()
{
    // The display name follows the application name; set on its own, Qt
    // would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Quellary"));
    QApplication::setOrganizationName(QStringLiteral("Marrowby"));
    QApplication::setWindowIcon(NamedIcon(kProgramIconName));
    helpFile = QStringLiteral("help.hlp");
}

QString ApplicationHelpFile()
{
    return helpFile;
}

void ShowDocumentWindowFirstTime(TForm1& form1, TForm2& form2)
{
    form2.showMaximized();
    form1.DocumentStorage.restore(form2);

    // No tip is shown at start-up while Tip of the Day has no tips.
    form2.showTipOfDay = nullptr;
    form2.showWizardAtStartup = form1.ShowWizardAtStartup;
    // Until the Wizard has its pages, asking for it at start-up gives the
    // project it offers first, a Software CD project.
    form2.runWizard = [&form2] {
        form2.project().ProjectModified = 0;
        form2.project().NewProject(ProjectKind::SoftwareCD);
    };
    form2.FormShow();
}

TForm1* CreateWindows()
{
    auto* form1 = new TForm1;
    form1->ShowWithStoredState();

    form1->TipOfDay = new TTipOfDay(form1);
    form1->Form7 = new TForm7(form1);

    form1->Form2 = new TForm2(form1->project());
    form1->AttachDocumentWindow(form1->Form2);
    ShowDocumentWindowFirstTime(*form1, *form1->Form2);

    form1->Form3 = new TForm3(form1);
    form1->Form4 = new TForm4(form1->project(), form1->texts(), form1);
    form1->ReadMusicCD = new TReadMusicCD(form1);
    form1->Form6 = new TForm6(form1);
    return form1;
}
