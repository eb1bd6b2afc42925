// The main window's help: What Is? mode on the toolbar, Help Topics, Visit
// Homepage, and the Font command that the toolbar offers beside them.
#include "core/settings/home_page.h"
#include "gui/app/main_window.h"
#include "gui/app/visit_homepage.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"
#include "gui/help/help_desk.h"
#include "gui/help/help_viewer.h"
#include "gui/settings/font_settings_qt.h"

#include <QCursor>
#include <QFontMetrics>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

// The popup topic of each toolbar button in What Is? mode.
const QHash<QString, int> kButtonHelpContexts = {
    {QStringLiteral("SpeedItem1"), 501},  {QStringLiteral("SpeedItem2"), 502},
    {QStringLiteral("SpeedItem3"), 503},  {QStringLiteral("SpeedItem4"), 504},
    {QStringLiteral("SpeedItem6"), 506},  {QStringLiteral("SpeedItem7"), 507},
    {QStringLiteral("SpeedItem8"), 508},  {QStringLiteral("SpeedItem9"), 509},
    {QStringLiteral("SpeedItem10"), 510}, {QStringLiteral("SpeedItem11"), 511},
    {QStringLiteral("SpeedItem12"), 512}, {QStringLiteral("SpeedItem13"), 513},
    {QStringLiteral("SpeedItem14"), 514}, {QStringLiteral("SpeedItem15"), 515},
    {QStringLiteral("SpeedItem16"), 516}, {QStringLiteral("SpeedItem18"), 518},
    {QStringLiteral("SpeedItem19"), 519}, {QStringLiteral("SpeedItem20"), 520},
};

const QString kNewProjectButton = QStringLiteral("SpeedItem1");

} // namespace

void TForm1::SetUpHelp()
{
    if (!m_help)
        m_help = new HelpDesk(this);
    m_help->setTexts(HelpTexts::From(m_texts));
    OpenUrl = OpenWithDesktop;
}

// The mode is not kept anywhere else: the New Project button's cursor says
// it, and entering and leaving change every cursor together.
bool TForm1::WhatIsMode() const
{
    const QToolButton* newProject = m_buttons.value(kNewProjectButton);
    return newProject && newProject->testAttribute(Qt::WA_SetCursor) &&
           newProject->cursor().shape() == Qt::WhatsThisCursor;
}

void TForm1::EnterWhatIsMode()
{
    m_speedBar->setCursor(Qt::WhatsThisCursor);
    for (QToolButton* button : std::as_const(m_buttons))
        button->setCursor(Qt::WhatsThisCursor);
    // A click on New Project is to explain it, not to open its drop-down.
    m_buttons.value(kNewProjectButton)->setMenu(nullptr);
}

void TForm1::LeaveWhatIsMode()
{
    if (!WhatIsMode())
        return;
    m_speedBar->unsetCursor();
    for (QToolButton* button : std::as_const(m_buttons))
        button->unsetCursor();
    m_buttons.value(kNewProjectButton)->setMenu(m_newProjectDropDown);
}

bool TForm1::ExplainInWhatIsMode(const QString& button)
{
    const int context = kButtonHelpContexts.value(button);
    if (!context || !WhatIsMode())
        return false;
    m_help->showPopup(context, QCursor::pos());
    LeaveWhatIsMode();
    return true;
}

// Out of What Is? mode the button's drop-down opens by itself on the press.
void TForm1::SpeedItem1Click() {}

void TForm1::SpeedItem17Click()
{
    if (WhatIsMode())
        LeaveWhatIsMode();
    else
        EnterWhatIsMode();
}

// Opening the Help menu has left the mode already, so this always enters it.
void TForm1::WhatIs1Click()
{
    SpeedItem17Click();
}

void TForm1::HelpTopics1Click()
{
    m_help->showContents(this);
}

void TForm1::SpeedItem16Click()
{
    VisitHomepage(ReadHomePageAddress(), m_texts, m_project.questions(), OpenUrl);
}

void TForm1::Visithomepage1Click()
{
    SpeedItem16Click();
}

void TForm1::Font1Click()
{
    SpeedItem20Click();
}

void TForm1::SpeedItem20Click()
{
    Project& project = projectForCommand();
    const std::optional<FontSettings> font =
        project.questions().chooseFont(project.settings().font);
    if (!font)
        return;
    const QFontMetrics metrics(ToQFont(*font));
    project.SelectFont(*font, metrics.height(),
                       [metrics](const QString& text) { return metrics.horizontalAdvance(text); });
    if (Form2)
        Form2->StringGrid1->applySettings();
}
