#pragma once

#include <QString>

// The Wizard's pages and how Next and Back move between them. The window
// shows the page and carries out what Next asks for; the rules live here.

enum class WizardPage
{
    Welcome,
    Type,
    FixedFinish,
    Naming,
    CustomFinish
};

// What Next leaves the window to do.
enum class WizardNextStep
{
    None,         // no rule applies: nothing happens
    ShowPage,     // the page changed: show it
    RunTemplate,  // run the selected fixed kind's template and close
    NameColumns,  // build and name the custom columns, then namesGiven()
    FinishCustom, // finish the custom project and close
};

class WizardPages
{
public:
    // Position of the custom kind in the type list; 0 to 5 are the fixed kinds.
    static constexpr int kCustomKind = 6;

    WizardPage page() const { return m_page; }
    bool backEnabled() const { return m_page != WizardPage::Welcome; }
    // The title line's key after a move: "Wizard" on the Welcome page,
    // "Type of Project" from the Type page on.
    QString titleKey() const;

    // Next with the type list's selection; the conditions are tested in a
    // fixed order and the first that holds acts.
    WizardNextStep next(int selectedKind);
    // The custom columns are named: on to the last page.
    void namesGiven();
    void back();
    // Closing: every opening starts on the Welcome page.
    void reset() { m_page = WizardPage::Welcome; }

private:
    WizardPage m_page = WizardPage::Welcome;
};
