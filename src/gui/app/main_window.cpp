#include "gui/app/main_window.h"

#include "gui/app/banner_menu.h"
#include "core/app/landscape_set_once.h"
#include "core/app/questions.h"
#include "gui/document/document_window.h"
#include "core/document/project_state.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

const int kStatusPanelWidths[3] = {200, 150, 50};

// Commands that work in this build; every other item stays disabled.
const QStringList kAvailableCommands{
    QStringLiteral("New1"),           QStringLiteral("CDIndex1"),
    QStringLiteral("MusicCDIndex1"),  QStringLiteral("ZipIndex1"),
    QStringLiteral("FileIndex1"),     QStringLiteral("VideoIndex1"),
    QStringLiteral("CassetteTapes1"), QStringLiteral("SpeedItem1"),
    QStringLiteral("CDIndex2"),       QStringLiteral("MusicCDIndex2"),
    QStringLiteral("ZipIndex2"),      QStringLiteral("FileIndex2"),
    QStringLiteral("VideoIndex2"),    QStringLiteral("CassetteTapes2"),
    QStringLiteral("Quit1"),          QStringLiteral("Paste1"),
    QStringLiteral("SpeedItem9"),
};

// The toolbar buttons that are switched off while the document window is
// minimized: Cut, Copy, Paste, Find Next, Find, both sorts and Read Disk.
const QStringList kDocumentButtons{
    QStringLiteral("SpeedItem7"),  QStringLiteral("SpeedItem8"),  QStringLiteral("SpeedItem9"),
    QStringLiteral("SpeedItem10"), QStringLiteral("SpeedItem11"), QStringLiteral("SpeedItem12"),
    QStringLiteral("SpeedItem13"), QStringLiteral("SpeedItem14"),
};

bool clipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quellary"));
    resize(kDesignWidth, kDesignHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(MdiArea);

    Language = new QLabel(QStringLiteral("English"), this);
    Language->setObjectName(QStringLiteral("Language"));
    Language->hide();

    CheckClipboard = new QTimer(this);
    CheckClipboard->setObjectName(QStringLiteral("CheckClipboard"));
    CheckClipboard->setInterval(kClipboardCheckMs);
    connect(CheckClipboard, &QTimer::timeout, this, &TForm1::CheckClipboardTimer);

    EndProgram = [] { QCoreApplication::quit(); };

    createMenus();
    createToolbar();
    createStatusBar();
    registerCommands();
    connectCommands();
    FormCreate();
}

TForm1::~TForm1()
{
    // The document window reports state changes while Qt takes it down with
    // its parent, after this window's own members are gone: stop listening
    // and take it down first.
    saveStoresAtProgramEnd();
    if (Form2) {
        Form2->disconnect(this);
        delete Form2;
    }
}

void TForm1::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(StatusBar1);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        StatusPanels[i]->setFixedWidth(kStatusPanelWidths[i]);
        StatusBar1->addWidget(StatusPanels[i]);
    }
    setStatusBar(StatusBar1);
}

void TForm1::registerCommands()
{
    for (QAction* action : findChildren<QAction*>()) {
        if (!action->objectName().isEmpty())
            m_actions.insert(action->objectName(), action);
    }
    for (QMenu* menu : findChildren<QMenu*>()) {
        // Submenus are switched through the item that opens them.
        if (menu->menuAction() && !menuBar()->actions().contains(menu->menuAction()))
            m_actions.insert(menu->objectName(), menu->menuAction());
    }
    for (QToolButton* button : SpeedBar1->findChildren<QToolButton*>()) {
        if (button->objectName().startsWith(QLatin1String("SpeedItem")))
            m_buttons.insert(button->objectName(), button);
    }
    m_actions.remove(QString());
    m_actions.remove(NewProjectDropDown->objectName());

    for (const QString& name : m_actions.keys() + m_buttons.keys())
        m_availability.add(name);
    for (const QString& name : kDocumentButtons)
        m_availability.setFollowsDocument(name);
    m_availability.setNeedsClipboardText(QStringLiteral("Paste1"));
    m_availability.setNeedsClipboardText(QStringLiteral("SpeedItem9"));
    for (const QString& name : kAvailableCommands)
        m_availability.setAvailable(name, true);
    for (const QString& name : m_availability.names())
        applyAvailability(name);
}

void TForm1::connectCommands()
{
    connect(CDIndex1, &QAction::triggered, this, &TForm1::CDIndex1Click);
    connect(MusicCDIndex1, &QAction::triggered, this, &TForm1::MusicCDIndex1Click);
    connect(ZipIndex1, &QAction::triggered, this, &TForm1::ZipIndex1Click);
    connect(FileIndex1, &QAction::triggered, this, &TForm1::FileIndex1Click);
    connect(VideoIndex1, &QAction::triggered, this, &TForm1::VideoIndex1Click);
    connect(CassetteTapes1, &QAction::triggered, this, &TForm1::CassetteTapes1Click);
    // The drop-down items run the commands of the menu items.
    connect(CDIndex2, &QAction::triggered, this, &TForm1::CDIndex1Click);
    connect(MusicCDIndex2, &QAction::triggered, this, &TForm1::MusicCDIndex1Click);
    connect(ZipIndex2, &QAction::triggered, this, &TForm1::ZipIndex1Click);
    connect(FileIndex2, &QAction::triggered, this, &TForm1::FileIndex1Click);
    connect(VideoIndex2, &QAction::triggered, this, &TForm1::VideoIndex1Click);
    connect(CassetteTapes2, &QAction::triggered, this, &TForm1::CassetteTapes1Click);
    connect(Quit1, &QAction::triggered, this, &TForm1::Quit1Click);
    connect(Paste1, &QAction::triggered, this, &TForm1::Paste1Click);
    connect(SpeedItem9, &QToolButton::clicked, this, &TForm1::SpeedItem9Click);
}

void TForm1::applyAvailability(const QString& name)
{
    const bool enabled = m_availability.isEnabled(name);
    if (QAction* action = m_actions.value(name))
        action->setEnabled(enabled);
    if (QWidget* button = m_buttons.value(name))
        button->setEnabled(enabled);
}

void TForm1::SetCommandAvailable(const QString& name, bool available)
{
    m_availability.setAvailable(name, available);
    applyAvailability(name);
}

void TForm1::SetStatusText(const QString& text)
{
    StatusPanels[0]->setText(text);
}

QString TForm1::StatusText() const
{
    return StatusPanels[0]->text();
}

void TForm1::StartTimerList()
{
    CheckClipboard->start();
}

void TForm1::StopTimerList()
{
    CheckClipboard->stop();
}

bool TForm1::TimerListActive() const
{
    return CheckClipboard->isActive();
}

void TForm1::CheckClipboardTimer()
{
    m_availability.setClipboardHasText(clipboardHasText());
    for (const QString& name : m_availability.clipboardItems())
        applyAvailability(name);
}

void TForm1::DocumentMinimizedChanged(bool minimized)
{
    // Hiding the closed main window changes the document window's state too;
    // the clipboard check stays stopped then.
    if (m_closed)
        return;
    m_availability.setDocumentMinimized(minimized);
    for (const QString& name : m_availability.documentItems())
        applyAvailability(name);
    if (minimized)
        StopTimerList();
    else
        StartTimerList();
}

void TForm1::LeaveWhatIsMode()
{
    WhatIsMode = false;
}

void TForm1::File1Click()
{
    LeaveWhatIsMode();
}

void TForm1::Edit1Click()
{
    LeaveWhatIsMode();
}

void TForm1::Div1Click()
{
    LeaveWhatIsMode();
}

void TForm1::Tools1Click()
{
    LeaveWhatIsMode();
}

void TForm1::Help1Click()
{
    LeaveWhatIsMode();
}

void TForm1::Edit2Click()
{
    LeaveWhatIsMode();
}
