#pragma once

#include "core/settings/option_checks.h"

#include <QDialog>

class Project;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TextLookup;
struct ProgramSettings;

// The Options dialog: eight program options, seven print options and the
// interface language on three tabs. It holds none of them: it copies the
// settings into its check lists when it opens and back on Ok. Created once
// at start-up and only shown and hidden afterwards, so its tab and its
// language choice stay as they were. While it is up the main window is
// disabled.
class TForm6 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kClientWidth = 427;
    static constexpr int kClientHeight = 300;
    static constexpr int kHelpContext = 100;

    // `settings` are the main window's, whose "ShowWizard" program item 3
    // edits; `parent` is the main window.
    TForm6(TextLookup& texts, Project& project, ProgramSettings& settings, const QString& homePage,
           QWidget* parent);

    // Tools > Set Options: loads the lists and shows the tab selected last.
    void SetOptions();
    // File > Print Options: loads the lists and shows the next tab.
    void PrintOptions();

    OptionChecks checks() const;
    void setChecks(const OptionChecks& checks);

    QTabWidget* PageControl1;
    QListWidget* RxCheckListBox1; // program options
    QListWidget* RxCheckListBox2; // print options
    QComboBox* ComboBox1;         // languages
    QPushButton* RxSpeedButton1;  // printer "Default"
    QPushButton* RxSpeedButton2;  // program "Default"
    QPushButton* RxSpeedButton3;  // "Ok"
    QPushButton* RxSpeedButton4;  // "Cancel"
    QPushButton* RxSpeedButton5;  // "Font"
    QPushButton* RxSpeedButton6;  // "Help"
    // How many seconds the recovery copy may be behind; 0 keeps none.
    QSpinBox* RecoverySeconds;

    void FormCreate();
    void RxSpeedButton3Click();
    void RxSpeedButton4Click();
    void RxSpeedButton6Click();
    void RxSpeedButton2Click();
    void RxSpeedButton1Click();
    void RxSpeedButton5Click();
    void FormCloseQuery();

signals:
    // The table's options or font changed: the grid takes them anew.
    void settingsApplied();
    void helpRequested(int context);

protected:
    // Escape and the window system's close act as Cancel.
    void reject() override;

private:
    void buildControls();
    QWidget* buildProgramTab();
    QWidget* buildPrinterTab();
    QWidget* buildLanguageTab();
    void translate();
    void loadChecks();
    void showOverMainWindow();
    void closeOverMainWindow();
    void setMainWindowEnabled(bool enabled);

    TextLookup& m_texts;
    Project& m_project;
    ProgramSettings& m_settings;
    QString m_homePage;
    QLabel* m_programLabel = nullptr;
    QLabel* m_recoveryLabel = nullptr;
    QLabel* m_printerLabel = nullptr;
    QLabel* m_languageLabel = nullptr;
    QLabel* m_moreLanguages = nullptr;
    QLabel* m_restartNote = nullptr;
};
