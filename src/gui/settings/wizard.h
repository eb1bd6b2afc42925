#pragma once

#include "core/project/custom_project.h"
#include "core/project/project_templates.h"
#include "core/settings/wizard_pages.h"

#include <QDialog>

class Project;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TextLookup;
struct ProgramSettings;

// The project Wizard: offers the seven project kinds, runs a fixed kind's
// template or builds a custom table whose columns the user names one by
// one. Created once at start-up and hidden; each opening shows it modally
// on the Welcome page. Its "Show Wizard At Startup" box shows and edits the
// main window's "ShowWizard", which the main window stores when it closes.
class TForm7 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kClientWidth = 416;
    static constexpr int kClientHeight = 230;
    static constexpr int kHelpContext = 260;

    // `kindCaptions`: the captions of the New Project drop-down's seven
    // items, as the main window shows them (translated or not).
    TForm7(const TextLookup& texts, Project& project, ProgramSettings& settings,
           const QStringList& kindCaptions, QWidget* parent = nullptr);

    // Selects the kind in the type list and shows the Wizard modally.
    // The project changes only when the user finishes with a kind.
    void Open(ProjectKind kind);

    WizardPage page() const { return m_pages.page(); }
    QString titleText() const;

    QCheckBox* ShowWizardCheckBox; // "Show Wizard At Startup"
    QComboBox* ComboBox1;          // the type list
    QComboBox* ComboBox2;          // the column count
    QPushButton* RxSpeedButton1;   // "Next   >"
    QPushButton* RxSpeedButton2;   // "Cancel"
    QPushButton* RxSpeedButton3;   // "Help"
    QPushButton* RxSpeedButton4;   // "<   Back"

    void FormCreate();
    void FormShow();
    void FormHide();
    void RxSpeedButton1Click();
    void RxSpeedButton4Click();
    void RxSpeedButton2Click();
    void RxSpeedButton3Click();
    void ComboBox1Change();

signals:
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Cancel, Escape and the window system's close: the Wizard has changed
    // nothing yet, and closes leaving the project as it was.
    void reject() override;

private:
    void buildControls();
    QWidget* buildWelcomePage();
    QWidget* buildTypePage();
    QWidget* textPage(QLabel*& label, const QString& text);
    void translate();
    void showPage();
    void nameColumns();
    void finish();

    const TextLookup& m_texts;
    Project& m_project;
    ProgramSettings& m_settings;
    WizardPages m_pages;
    ColumnNaming m_naming;
    QStringList m_columnNames; // the custom kind's names, until the finish

    QLabel* m_title = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_welcome = nullptr;
    QLabel* m_hint1 = nullptr;
    QLabel* m_hint2 = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_pressNext = nullptr;
    QLabel* m_fixedFinish = nullptr;
    QLabel* m_namingText = nullptr;
    QLabel* m_customFinish = nullptr;
};
