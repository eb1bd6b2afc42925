#pragma once

#include "gui/app/command_availability.h"
#include "gui/app/main_window_stores.h"
#include "core/document/project_templates.h"
#include "core/settings/recent_files.h"

#include <QMainWindow>

#include <functional>

class BannerMenu;
class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TForm2;
class TForm3;
class TForm4;
class TForm6;
class TForm7;
class TReadMusicCD;
class TTipOfDay;

// The main window: the frame around the one document window, with the
// menu bar, the toolbar SpeedBar1, the status bar StatusBar1, the clipboard
// check and the closing steps. Commands act on the document window's table.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 757;
    static constexpr int kDesignHeight = 468;
    static constexpr int kClipboardCheckMs = 100;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // File menu
    BannerMenu* File1;
    BannerMenu* New1;
    QAction* CDIndex1;
    QAction* MusicCDIndex1;
    QAction* ZipIndex1;
    QAction* FileIndex1;
    QAction* VideoIndex1;
    QAction* CassetteTapes1;
    QAction* CustomIndex1;
    QAction* OpenProject1;
    QAction* SaveProject1;
    QAction* SaveProjectAs1;
    BannerMenu* ImportProjectFrom1;
    QAction* Excel1;
    BannerMenu* ExportProjectTo1;
    QAction* TextFile1;
    QAction* ExcelFile1;
    QAction* HTMLFile1;
    QAction* Wizard1;
    QAction* PrintOptions1;
    QAction* PrintProject1;
    QAction* PrintSetup1;
    BannerMenu* RecentFiles1;
    QAction* Quit1;
    // Edit menu
    BannerMenu* Edit1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* Font1;
    QAction* SelectMultipleCells1;
    QAction* RenameColumn1;
    QAction* Find1;
    QAction* FindNext1;
    QAction* SortAscending1;
    QAction* SortDescending1;
    // Insert menu
    BannerMenu* Div1;
    QAction* InsertRow1;
    QAction* InsertColumn1;
    QAction* DeleteRow1;
    QAction* DeleteLastColumn1;
    // Tools menu
    BannerMenu* Tools1;
    QAction* ReadDisk1;
    QAction* ReadMCD;
    QAction* SetOptions1;
    // Help menu
    BannerMenu* Help1;
    QAction* HelpTopics1;
    QAction* TipOfDay1;
    QAction* WhatIs1;
    QAction* Visithomepage1;
    QAction* About1;

    // Toolbar, left to right
    QToolBar* SpeedBar1;
    QToolButton* SpeedItem1;
    QToolButton* SpeedItem2;
    QToolButton* SpeedItem3;
    QToolButton* SpeedItem4;
    QToolButton* SpeedItem18;
    QToolButton* SpeedItem6;
    QToolButton* SpeedItem7;
    QToolButton* SpeedItem8;
    QToolButton* SpeedItem9;
    QToolButton* SpeedItem20;
    QToolButton* SpeedItem11;
    QToolButton* SpeedItem10;
    QToolButton* SpeedItem12;
    QToolButton* SpeedItem13;
    QToolButton* SpeedItem14;
    QToolButton* SpeedItem19;
    QToolButton* SpeedItem15;
    QToolButton* SpeedItem16;
    QToolButton* SpeedItem17;
    QLineEdit* Edit2;
    // The New Project button's drop-down.
    BannerMenu* NewProjectDropDown;
    QAction* CDIndex2;
    QAction* MusicCDIndex2;
    QAction* ZipIndex2;
    QAction* FileIndex2;
    QAction* VideoIndex2;
    QAction* CassetteTapes2;
    QAction* CustomIndex2;

    QStatusBar* StatusBar1;
    QLabel* StatusPanels[3];
    // The current interface language, held as a hidden label's caption.
    QLabel* Language;
    // The timer list's one timer, the clipboard check.
    QTimer* CheckClipboard;
    QMdiArea* MdiArea;

    // The program's other windows, created once at start-up after this one
    // (the document window inside the MDI area, the rest hidden dialogs).
    TTipOfDay* TipOfDay = nullptr;
    TForm7* Form7 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TReadMusicCD* ReadMusicCD = nullptr;
    TForm6* Form6 = nullptr;

    // Read from "ShowWizard" at creation; never written afterwards.
    bool ShowWizardAtStartup = false;
    // The toolbar's help mode.
    bool WhatIsMode = false;
    // Ends the message loop; tests replace it.
    std::function<void()> EndProgram;

    // The recent-files list, kept by the main window's store.
    RecentFiles Recent;
    // The main window's store (section "FormState").
    MainWindowStore FormStorage1{Recent};
    // The document window's store (section "Properties").
    DocumentWindowStore DocumentStorage;

    // The creation steps, run by the constructor: the timer, the language
    // and the show-wizard setting.
    void FormCreate();
    // The interface translation for a language other than English.
    void Translate1Click();
    // Shows the window in its stored state; the store restores only at the
    // first showing.
    void ShowWithStoredState();
    // Puts the document window into the MDI area and listens to it.
    void AttachDocumentWindow(TForm2* form);

    void SetStatusText(const QString& text);
    QString StatusText() const;

    // Which commands can be used; see CommandAvailability.
    void SetCommandAvailable(const QString& name, bool available = true);
    const CommandAvailability& Availability() const { return m_availability; }

    void StartTimerList();
    void StopTimerList();
    bool TimerListActive() const;

    void LeaveWhatIsMode();

    // Handlers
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
    void Quit1Click();
    void Paste1Click();
    void SpeedItem9Click();
    // The document window's size or state changed.
    void DocumentMinimizedChanged(bool minimized);
    bool FormCloseQuery();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createToolbar();
    void createStatusBar();
    void connectCommands();
    void registerCommands();
    void applyAvailability(const QString& name);
    void saveDocumentStore();
    void saveMainStore();
    void saveStoresAtProgramEnd();
    void newProject(ProjectKind kind);

    CommandAvailability m_availability;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QWidget*> m_buttons;
    // Set once Quit has asked its question, so that the close steps it runs
    // do not ask again.
    bool m_quitConfirmed = false;
    bool m_mainStoreRestored = false;
    bool m_closed = false;
};
