#pragma once

#include "core/project/project.h"
#include "core/project/recovery_copy.h"
#include "core/settings/program_settings.h"
#include "core/settings/recent_files.h"
#include "core/settings/text_lookup.h"
#include "gui/app/command_availability.h"
#include "gui/app/main_window_stores.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class HelpDesk;
class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPrinter;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QUrl;
struct CommandRow;
struct PrintOutcome;
class TForm2;
class TForm3;
class TForm4;
class TForm6;
class TForm7;
class TReadMusicCD;
class TTipOfDay;

// The main window: the frame around the one document window, with the menu
// bar, the toolbar SpeedBar1, the status bar StatusBar1, the clipboard check
// and the closing steps. It owns the run's project and text lookup. Menus,
// toolbar and connections are built from the command table; each handler
// forwards to an operation of the project.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 757;
    static constexpr int kDesignHeight = 468;
    static constexpr int kClipboardCheckMs = 100;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    Project& project() { return m_project; }
    TextLookup& texts() { return m_texts; }
    // The recovery copy of the project's unsaved changes.
    RecoveryKeeper& recovery() { return m_recovery; }

    // The program's other windows, created once at start-up after this one
    // (the document window inside the MDI area, the rest hidden dialogs).
    TTipOfDay* TipOfDay = nullptr;
    TForm7* Form7 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TReadMusicCD* ReadMusicCD = nullptr;
    TForm6* Form6 = nullptr;

    // "Language" and "ShowWizard", read at creation and written at closing;
    // the Wizard and Options show and edit this one copy.
    ProgramSettings Settings;
    // The current interface language.
    QString Language() const { return Settings.Language; }
    // Opens a web address in the desktop's browser and says, later, whether
    // one started (visit_homepage.h). Tests replace it.
    std::function<void(const QUrl&, std::function<void(bool)>)> OpenUrl;
    // Ends the message loop; tests replace it.
    std::function<void()> EndProgram;

private:
    // Declared before the stores: members are built in this order, and the
    // document store keeps a reference into the project's settings.
    TextLookup m_texts;
    Project m_project;
    RecoveryKeeper m_recovery{m_project};

public:
    // The recent-files list, kept by the main window's store.
    RecentFiles Recent;
    // The main window's store (section "FormState").
    MainWindowStore FormStorage1{Recent};
    // The document window's store (section "Properties").
    DocumentWindowStore DocumentStorage{m_project.settings()};

    // The creation steps, run by the constructor: the timer, the language
    // and the show-wizard setting.
    void FormCreate();
    // The interface translation for a language other than English.
    void Translate1Click();
    // Shows the window in its stored state; the store restores only at the
    // first showing.
    void ShowWithStoredState();
    // Where the first showing puts the window: the stored rectangle, or the
    // first-start rectangle while none is stored.
    void placeForFirstShowing();
    // Puts the document window into the MDI area and listens to it.
    void AttachDocumentWindow(TForm2* form);
    // The stores' save at program end, when nothing was saved since their
    // restore; run once the message loop has ended.
    void ProgramEnding();

    void SetStatusText(const QString& text);
    QString StatusText() const;

    // Switches a command on or off by the object name of any of its items.
    void SetCommandAvailable(const QString& name, bool available = true);

    void StartTimerList();
    void StopTimerList();
    bool TimerListActive() const;

    // The toolbar's help mode (main_window_help.cpp). It is on exactly
    // while the toolbar shows the help cursor.
    bool WhatIsMode() const;
    void EnterWhatIsMode();
    void LeaveWhatIsMode();
    // In What Is? mode a toolbar button shows its popup topic and leaves
    // the mode instead of running its command; true when it did.
    bool ExplainInWhatIsMode(const QString& button);
    // The help viewer's texts and the browser for the home page.
    void SetUpHelp();
    // The run's help, which the other windows reach through this one.
    HelpDesk& help() { return *m_help; }
    // Handlers of the help commands, the home page and the font.
    void SpeedItem1Click();
    void SpeedItem17Click();
    void WhatIs1Click();
    void HelpTopics1Click();
    void SpeedItem16Click();
    void Visithomepage1Click();
    void SpeedItem20Click();
    void Font1Click();

    // Handlers, named after the items of the command table.
    void CheckClipboardTimer();
    void File1Click();
    void Edit1Click();
    void Div1Click();
    void Tools1Click();
    void Help1Click();
    void Edit2Click();
    void CDIndex1Click();
    void MusicCDIndex1Click();
    void ZipIndex1Click();
    void FileIndex1Click();
    void VideoIndex1Click();
    void CassetteTapes1Click();
    // The guidance commands: the Wizard, Options, Tip of the Day, About
    // (main_window_guide.cpp).
    void CustomIndex1Click();
    void Wizard1Click();
    void SpeedItem18Click();
    void SetOptions1Click();
    void SpeedItem15Click();
    void PrintOptions1Click();
    void TipOfDay1Click();
    void About1Click();
    void Quit1Click();

    // Handlers of the file commands (main_window_files.cpp).
    void OpenProject1Click();
    void SaveProject1Click();
    void SaveProjectAs1Click();
    void RecentClick(const QString& fileName);
    void TextFile1Click();
    void HTMLFile1Click();
    void ExcelFile1Click();
    void Excel1Click();
    void CsvFile1Click();
    void CsvImport1Click();
    // Connects the recent-files list to the project and to its menu.
    void SetUpFileCommands();
    // Rebuilds the Recent Files menu from the list.
    void RecentChanged();

    // Handlers of the editing commands (main_window_edit.cpp).
    void Undo1Click();
    void Redo1Click();
    // The project's history changed: Undo and Redo name their steps and
    // are enabled while they have one.
    void HistoryChanged();
    void Cut1Click();
    void SpeedItem7Click();
    void Copy1Click();
    void SpeedItem8Click();
    void Paste1Click();
    void SpeedItem9Click();
    void InsertRow1Click();
    void InsertRow2Click();
    void InsertColumn1Click();
    void InsertColumn2Click();
    void DeleteRow1Click();
    void DeleteRow2Click();
    void DeleteLastColumn1Click();
    void DeleteColumn1Click();
    void RenameColumn1Click();
    void SelectMultipleCells1Click();
    void SortAscending1Click();
    void SpeedItem12Click();
    void SortDescending1Click();
    void SpeedItem13Click();
    void Find1Click();
    void SpeedItem11Click();
    void FindNext1Click();
    void SpeedItem10Click();
    // Enter in the Quick Find box.
    void Edit2KeyDown();

    // Handlers of the readers (main_window_readers.cpp).
    void ReadDisk1Click();
    void SpeedItem14Click();
    void ReadMCDClick();
    void SpeedItem19Click();

    // Handlers of the print commands (main_window_print.cpp).
    void PrintProject1Click();
    void SpeedItem6Click();
    void PrintSetup1Click();
    void PrintPreview1Click();
    // The printer the user chose, with its page set-up and orientation, as
    // the print commands and their dialogs leave it. Each printout renews it
    // (keeping those choices), so that a failed printout leaves nothing
    // behind for the next.
    QPrinter& Printer();
    // Set the first time Print Project, Printer Setup or Print Preview runs,
    // which turns the printer to landscape; later ones leave it alone.
    bool LandscapeSetOnce = false;
    // Switches the printer to landscape the first time in the run.
    void LandscapeOnce();
    // "Printout", or its translation.
    QString PrintoutText() const;
    // The print job's name for a document title.
    QString PrintJobName(const QString& title) const;

    // The document window's size or state changed.
    void DocumentMinimizedChanged(bool minimized);
    bool FormCloseQuery();
    void FormClose();
    // The desktop session ends, or the program is told to end: what the
    // user typed goes into the table, the unsaved table into the recovery
    // copy (never into the project file). KeepRecoveryCopyNow stays
    // running; EndForTermination then ends the program without a question.
    void KeepRecoveryCopyNow();
    void EndForTermination();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildNewProjectDropDown();
    void buildContextMenu(QMenu* contextMenu);
    void createStatusBar();
    void registerAvailability(const CommandRow& row);
    void connectItem(QAction* item, void (TForm1::*handler)());
    // The handler runs on the signal, with its errors reported (defined
    // where the command table is built, its only user).
    template <typename Sender, typename Signal>
    void connectItem(Sender* sender, Signal signal, void (TForm1::*handler)());
    void applyAvailability(const QString& name);
    void applyAvailabilityWhere(const std::function<bool(const QString&)>& applies);
    void saveDocumentStore();
    void saveMainStore();
    void newProject(ProjectKind kind);
    void translateCommands();
    // The project, with any open cell editor committed first: a command
    // acts on what the user sees.
    Project& projectForCommand();
    // Measures a text in the table's font, for the imports that size columns.
    Table::TextWidth tableTextWidth() const;
    // A printer like the chosen one, with a new engine (main_window_print.cpp).
    void renewPrinter();
    // Says how a printout on the chosen printer went: a range past its end,
    // a file that did not take the pages (an error), or where it went.
    void reportPrintout(const PrintOutcome& outcome);

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_speedBar = nullptr;
    QLineEdit* m_quickFind = nullptr;
    QMenu* m_newProjectDropDown = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_statusPanels[3] = {};
    // The timer list's one timer, the clipboard check.
    QTimer* m_checkClipboard = nullptr;

    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_actions; // menu and drop-down items
    QHash<QString, QAction*> m_contextActions;
    QHash<QString, QToolButton*> m_buttons;
    CommandAvailability m_availability;
    // Set once Quit has asked its question, so that the close steps it runs
    // do not ask again.
    bool m_quitConfirmed = false;
    bool m_mainStoreRestored = false;
    bool m_closed = false;
    std::unique_ptr<QPrinter> m_printer;
    HelpDesk* m_help = nullptr;
};
