// The main window's guidance commands: the Wizard, the Options dialog, Tip
// of the Day and the About box. Each forwards to its window.
#include "core/settings/home_page.h"
#include "gui/app/main_window.h"
#include "gui/app/visit_homepage.h"
#include "gui/common/modal_windows.h"
#include "gui/settings/about_box.h"
#include "gui/settings/options_dialog.h"
#include "gui/settings/tip_of_day.h"
#include "gui/settings/wizard.h"

void TForm1::CustomIndex1Click()
{
    if (projectForCommand().NewProject(ProjectKind::Custom))
        Form7->Open(ProjectKind::Custom);
}

void TForm1::Wizard1Click()
{
    SpeedItem18Click();
}

void TForm1::SpeedItem18Click()
{
    if (projectForCommand().PrepareWizard())
        Form7->Open(ProjectKind::SoftwareCD);
}

void TForm1::SetOptions1Click()
{
    Form6->SetOptions();
}

void TForm1::SpeedItem15Click()
{
    SetOptions1Click();
}

void TForm1::PrintOptions1Click()
{
    Form6->PrintOptions();
}

void TForm1::TipOfDay1Click()
{
    TipOfDay->OpenFromMenu();
}

void TForm1::About1Click()
{
    // A new box each time; the boxes go with the main window at program end.
    auto* about = new TForm5(m_texts, ReadHomePageAddress(), this);
    about->visitHomepage = [this] {
        VisitHomepage(ReadHomePageAddress(), m_texts, m_project.questions());
    };
    ModalWindows::Run(*about);
}
