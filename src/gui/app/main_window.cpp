/*
 * Builds the frame of the main window and keeps its commands' enabled state current. The
 * constructor makes the menus, toolbar and status bar first, since the later steps look up their
 * items by name or write to them. After that, changes arrive as events: the clipboard timer and
 * the document window's minimized state each update m_availability, then reapply it to just the
 * commands they concern. The destructor takes down the document window before the members it
 * reports to.
 */
#include "gui/app/main_window.h"

#include "core/app/questions.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

const int kStatusPanelWidths[3] = {200, 150, 50};

bool clipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), m_project(Questions::current(), m_texts)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quellary"));
    resize(kDesignWidth, kDesignHeight);
    // Centres the window on the available area. On an area of 1920 x 1040 at the origin the
    // centres are (959, 519) and (378, 233), so the window moves to (581, 286).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdiArea);

    m_checkClipboard = new QTimer(this);
    m_checkClipboard->setObjectName(QStringLiteral("CheckClipboard"));
    m_checkClipboard->setInterval(kClipboardCheckMs);
    connect(m_checkClipboard, &QTimer::timeout, this, &TForm1::CheckClipboardTimer);

    EndProgram = [] { QCoreApplication::quit(); };

    buildMenus();
    buildToolbar();
    buildNewProjectDropDown();
    createStatusBar();
    // The first pass takes in every registered name; the later ones filter.
    applyAvailabilityWhere([](const QString&) { return true; });
    connect(&m_project, &Project::statusTextChanged, this, &TForm1::SetStatusText);
    connect(&m_project, &Project::historyChanged, this, &TForm1::HistoryChanged);
    // The title shows unsaved changes as the document window's caption does:
    // "Quellary - [name*]" while the document window is maximized.
    connect(&m_project, &Project::modifiedChanged, this, [this](bool modified) {
        // The attribute is kept even while the title has no [*] mark, so a title that gains the
        // mark later shows the right state. setWindowModified itself waits for the mark, because
        // Qt warns when it is missing.
        setAttribute(Qt::WA_WindowModified, modified);
        if (windowTitle().contains(QLatin1String("[*]")))
            setWindowModified(modified);
    });
    // Called once by hand, since Undo and Redo need their captions and state before the first
    // history signal.
    HistoryChanged();
    SetUpFileCommands();
    FormCreate();
    SetUpHelp();
}

TForm1::~TForm1()
{
    // The document window reports state changes while Qt takes it down with
    // its parent, after this window's own members are gone: stop listening
    // and take it down first.
    if (Form2) {
        Form2->disconnect(this);
        delete Form2;
    }
}

void TForm1::createStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        m_statusPanels[i] = new QLabel(m_statusBar);
        m_statusPanels[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        m_statusPanels[i]->setFixedWidth(kStatusPanelWidths[i]);
        m_statusBar->addWidget(m_statusPanels[i]);
    }
    setStatusBar(m_statusBar);
}

// The label is the only place the text is kept; StatusText reads it back from there.
void TForm1::SetStatusText(const QString& text)
{
    m_statusPanels[0]->setText(text);
}

QString TForm1::StatusText() const
{
    return m_statusPanels[0]->text();
}

void TForm1::StartTimerList()
{
    m_checkClipboard->start();
}

void TForm1::StopTimerList()
{
    m_checkClipboard->stop();
}

bool TForm1::TimerListActive() const
{
    return m_checkClipboard->isActive();
}

void TForm1::CheckClipboardTimer()
{
    m_availability.setClipboardHasText(clipboardHasText());
    applyAvailabilityWhere(
        [this](const QString& name) { return m_availability.needsClipboardText(name); });
}

void TForm1::DocumentMinimizedChanged(bool minimized)
{
    // Hiding the closed main window changes the document window's state too;
    // the clipboard check stays stopped then.
    if (m_closed)
        return;
    m_availability.setDocumentMinimized(minimized);
    applyAvailabilityWhere(
        [this](const QString& name) { return m_availability.followsDocument(name); });
    // The clipboard is not polled while the document window is minimized. Restoring it starts the
    // timer, and the first tick, 100 ms later, refreshes the commands that need clipboard text.
    if (minimized)
        StopTimerList();
    else
        StartTimerList();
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

// Called from eventFilter on a mouse press in the Quick Find box, which is not a tool button and
// so never reaches ExplainInWhatIsMode.
void TForm1::Edit2Click()
{
    LeaveWhatIsMode();
}
