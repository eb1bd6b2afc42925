/*
 * Keeps the wizard's current page and tells the window what to do next. next(), back() and
 * namesGiven() share that one stored page, so the same call gives different results at different
 * times. The Naming page stays put on Next: only namesGiven() leads on from it to the last page.
 */
#include "core/settings/wizard_pages.h"

QString WizardPages::titleKey() const
{
    return m_page == WizardPage::Welcome ? QStringLiteral("Wizard")
                                         : QStringLiteral("Type of Project");
}

WizardNextStep WizardPages::next(int selectedKind)
{
    // Only the Type and FixedFinish pages use this. Selecting 2 leads to FixedFinish and then
    // RunTemplate, while 6 leads to Naming.
    const bool fixedKind = selectedKind < kCustomKind;
    switch (m_page) {
    case WizardPage::Welcome:
        m_page = WizardPage::Type;
        return WizardNextStep::ShowPage;
    case WizardPage::Type:
        m_page = fixedKind ? WizardPage::FixedFinish : WizardPage::Naming;
        return WizardNextStep::ShowPage;
    case WizardPage::FixedFinish:
        return fixedKind ? WizardNextStep::RunTemplate : WizardNextStep::None;
    case WizardPage::Naming:
        return WizardNextStep::NameColumns;
    case WizardPage::CustomFinish:
        return WizardNextStep::FinishCustom;
    }
    return WizardNextStep::None;
}

void WizardPages::namesGiven()
{
    // On another page the call changes nothing.
    if (m_page == WizardPage::Naming)
        m_page = WizardPage::CustomFinish;
}

void WizardPages::back()
{
    switch (m_page) {
    case WizardPage::Type:
        m_page = WizardPage::Welcome;
        break;
    case WizardPage::FixedFinish:
    case WizardPage::Naming:
        m_page = WizardPage::Type;
        break;
    case WizardPage::CustomFinish:
        m_page = WizardPage::Naming;
        break;
    case WizardPage::Welcome:
        break;
    }
}
