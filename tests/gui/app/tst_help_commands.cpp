// The main window's help commands: What Is? mode on the toolbar, Help
// Topics and the windows' Help buttons and F1, Visit Homepage and Font.
#include "common/scripted_questions.h"
#include "core/settings/settings_store.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/app/visit_homepage.h"
#include "gui/document/document_window.h"
#include "gui/document/find_dialog.h"
#include "gui/document/string_grid.h"
#include "gui/help/help_desk.h"
#include "gui/help/help_popup.h"
#include "gui/help/help_viewer.h"
#include "gui/readers/read_disk_window.h"
#include "gui/readers/read_music_cd_window.h"
#include "gui/settings/font_settings_qt.h"
#include "gui/settings/options_dialog.h"
#include "gui/settings/wizard.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include <algorithm>

#include <memory>

namespace {

// The popup topic on screen, or null.
HelpPopup* visiblePopup()
{
    // The popup is a window of its own, so it is looked for among the application's top-level
    // widgets. One that is closed but not yet deleted is hidden and counts as none.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<HelpPopup*>(window); popup && popup->isVisible())
            return popup;
    return nullptr;
}

// Gives the page's bare file name, or an empty string while the viewer is hidden, so a page left
// over from an earlier opening is not taken for a new one. A fragment is dropped: a source ending
// in table.html#clipboard gives "table.html".
QString shownHelpFile(HelpDesk& desk)
{
    const HelpViewer& viewer = desk.viewer();
    if (!viewer.isVisible())
        return QString();
    return QFileInfo(viewer.browser()->source().toLocalFile()).fileName();
}

} // namespace

// Each test gets a new, visible main window in init() and reaches the commands by object name.
// Popup topics and the help viewer are separate windows, so visiblePopup() and shownHelpFile()
// observe them from outside. The commands' effects on the world are replaced: questions go to
// m_questions, and the browser is reached through the window's OpenUrl function, which tests swap
// for their own.
class TestHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void whatIsButtonSwitchesEveryCursor();
    void cutInWhatIsModeExplainsAndTheNextClickCuts();
    void newProjectDropDownIsSuppressedAndComesBack();
    void openingTheFileMenuLeavesTheMode();
    void helpWhatIsTwiceLeavesTheModeOn();
    void shiftF1EntersTheMode();
    void typingInTheTableLeavesTheMode();
    void everyToolbarButtonExplainsItself();

    void helpTopicsOpensTheContents();
    void windowsOpenTheirTopics();
    void viewerOpensAboveTheWindowThatAsked();
    void moreLinkOfAPopupOpensItsTopic();

    void visitHomepageOpensTheAddress();
    void visitHomepageWithoutBrowserComplainsOnce_data();
    void visitHomepageWithoutBrowserComplainsOnce();
    void visitHomepageOpensOnlyWebAddresses_data();
    void visitHomepageOpensOnlyWebAddresses();

    void fontCancelledChangesNothing();
    void fontWithoutAutoSizeKeepsTheSizes();
    void fontWithAutoSizeFitsRowsAndColumns();

private:
    // An unknown name ends the run with that name in the message, which is easier to trace than a
    // null pointer used later in a test. item() does the same for actions.
    QToolButton* button(const char* name) const
    {
        auto* found = m_form->findChild<QToolButton*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    QAction* item(const char* name) const
    {
        auto* found = m_form->findChild<QAction*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    // Help > What Is?, as the user reaches it: the menu opens first.
    void chooseHelpWhatIs()
    {
        // Triggering the action alone would not open its menu, so the signal is sent by hand. It
        // matters because opening a menu leaves What Is? mode, and the item then has to enter it
        // again.
        emit m_form->findChild<QMenu*>(QStringLiteral("Help1"))->aboutToShow();
        item("WhatIs1")->trigger();
    }
    bool allCursorsAre(Qt::CursorShape shape) const;
    StringGrid& grid() const { return *m_form->Form2->StringGrid1; }
    Table& table() const { return m_form->project().table(); }

    // One object serves all tests, unlike the window, so init() has to empty its list of
    // questions. Being declared before m_form, it also outlives the window.
    ScriptedQuestions m_questions;
    std::unique_ptr<TForm1> m_form;
};

void TestHelpCommands::init()
{
    // Removed before the windows are built, so that a value written by one test, such as the
    // HomePage address, does not reach the next.
    QFile::remove(SettingsStore().fileName());
    QGuiApplication::clipboard()->clear();
    m_form.reset(CreateWindows());
    // Start-up may leave marks of its own; the project is declared clean and the list of questions
    // emptied so that tests see only what their own commands cause.
    m_form->project().markClean();
    m_questions.asked.clear();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestHelpCommands::cleanup()
{
    // The popup and the viewer are windows beside the main one. They are closed here so that the
    // next test's search does not find them still open.
    if (HelpPopup* popup = visiblePopup())
        popup->close();
    m_form->help().viewer().close();
    m_form.reset();
}

bool TestHelpCommands::allCursorsAre(Qt::CursorShape shape) const
{
    const auto* bar = m_form->findChild<QToolBar*>(QStringLiteral("SpeedBar1"));
    if (bar->cursor().shape() != shape)
        return false;
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    // std::all_of is true for an empty range, so without the first condition a toolbar that had
    // lost its buttons would pass for any shape.
    return !buttons.isEmpty() && std::all_of(buttons.begin(), buttons.end(), [shape](auto* b) {
        return b->cursor().shape() == shape;
    });
}

void TestHelpCommands::whatIsButtonSwitchesEveryCursor()
{
    QVERIFY(!m_form->WhatIsMode());
    button("SpeedItem17")->click();
    QVERIFY(m_form->WhatIsMode());
    QVERIFY(allCursorsAre(Qt::WhatsThisCursor));
    // A second click leaves the mode, without a popup.
    button("SpeedItem17")->click();
    QVERIFY(!m_form->WhatIsMode());
    QVERIFY(allCursorsAre(Qt::ArrowCursor));
    QVERIFY(!visiblePopup());
}

void TestHelpCommands::cutInWhatIsModeExplainsAndTheNextClickCuts()
{
    // Text in the current cell gives Cut something to remove, so an unwanted cut would show. It is
    // written straight to the table, which leaves the project unmodified, as the check after the
    // click requires.
    table().setCell(1, 1, QStringLiteral("keep me"));
    grid().setCurrentCell(1, 1);
    button("SpeedItem17")->click();
    QTest::mouseClick(button("SpeedItem7"), Qt::LeftButton);

    HelpPopup* popup = visiblePopup();
    QVERIFY(popup);
    QVERIFY(popup->text().contains(QLatin1String("<b>Cut</b>")));
    QCOMPARE(table().cell(1, 1), QStringLiteral("keep me"));
    QVERIFY(!m_form->project().isModified());
    QVERIFY(!m_form->WhatIsMode());
    QVERIFY(allCursorsAre(Qt::ArrowCursor));

    // The next click closes the popup and cuts.
    QTest::mouseClick(button("SpeedItem7"), Qt::LeftButton);
    QTRY_VERIFY(!visiblePopup());
    QVERIFY(table().cell(1, 1).isEmpty());
    // Trimmed because only the cell's text matters here, not a line end or separator the clipboard
    // format may add.
    QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("keep me"));
}

void TestHelpCommands::newProjectDropDownIsSuppressedAndComesBack()
{
    QToolButton* newProject = button("SpeedItem1");
    // The menu is remembered before the mode starts, because the button has none while the mode is
    // on. The same object must be back afterwards, not a new one.
    QMenu* dropDown = newProject->menu();
    QVERIFY(dropDown);
    button("SpeedItem17")->click();
    QVERIFY(!newProject->menu());
    QTest::mouseClick(newProject, Qt::LeftButton);
    QVERIFY(!dropDown->isVisible());
    QVERIFY(visiblePopup());
    QVERIFY(visiblePopup()->text().contains(QLatin1String("<b>New Project</b>")));
    QVERIFY(!m_form->WhatIsMode());

    // Out of the mode the press opens the drop-down again.
    QCOMPARE(newProject->menu(), dropDown);
    bool opened = false;
    // Opening a button's menu runs an event loop of its own, and mouseClick does not return before
    // the menu closes. The timer is therefore set first: it fires inside that loop, notes that the
    // menu is visible and closes it.
    QTimer::singleShot(0, dropDown, [&] {
        opened = dropDown->isVisible();
        dropDown->close();
    });
    QTest::mouseClick(newProject, Qt::LeftButton);
    QTRY_VERIFY(opened);
}

void TestHelpCommands::openingTheFileMenuLeavesTheMode()
{
    button("SpeedItem17")->click();
    QMenu* file = m_form->findChild<QMenu*>(QStringLiteral("File1"));
    // Set before exec(), which blocks until the menu closes; without it the test would hang.
    QTimer::singleShot(0, file, [file] { file->close(); });
    file->exec(m_form->mapToGlobal(QPoint(10, 10)));
    QVERIFY(!m_form->WhatIsMode());
    QVERIFY(allCursorsAre(Qt::ArrowCursor));
    // Leaving the mode through a menu must restore the New Project drop-down too, not only the
    // cursors.
    QVERIFY(button("SpeedItem1")->menu());
}

void TestHelpCommands::shiftF1EntersTheMode()
{
    // Keyboard shortcuts are matched against the active window, so the key is sent only once the
    // main window is active.
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form.get(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(m_form->WhatIsMode());
    QVERIFY(allCursorsAre(Qt::WhatsThisCursor));
    // F1 alone is still Help Topics.
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("contents.html"));
}

void TestHelpCommands::helpWhatIsTwiceLeavesTheModeOn()
{
    chooseHelpWhatIs();
    QVERIFY(m_form->WhatIsMode());
    // The second choice first leaves the mode, as opening a menu does, and then enters it again.
    // Had the item switched the mode over like the toolbar button, or looked at it before the menu
    // opened, it could end up off.
    chooseHelpWhatIs();
    QVERIFY(m_form->WhatIsMode());
    QVERIFY(allCursorsAre(Qt::WhatsThisCursor));
}

void TestHelpCommands::typingInTheTableLeavesTheMode()
{
    grid().setCurrentCell(1, 1);
    button("SpeedItem17")->click();
    grid().setFocus();
    QTest::keyClick(&grid(), 'a');
    QVERIFY(!m_form->WhatIsMode());
    QVERIFY(allCursorsAre(Qt::ArrowCursor));

    // A move of the current cell leaves it too, and a click into Quick Find.
    button("SpeedItem17")->click();
    // The target differs from cell (1, 1), where the current cell was; setting the same cell again
    // would be no move.
    grid().setCurrentCell(2, 1);
    QVERIFY(!m_form->WhatIsMode());
    button("SpeedItem17")->click();
    QTest::mouseClick(m_form->findChild<QLineEdit*>(QStringLiteral("Edit2")), Qt::LeftButton);
    QVERIFY(!m_form->WhatIsMode());
}

void TestHelpCommands::everyToolbarButtonExplainsItself()
{
    // Every button of the toolbar but What Is? has its own popup topic, and
    // in the mode none runs its command (Open, Find, the readers and Options
    // would open a window, Visit Homepage a browser).
    int opened = 0;
    // Counts the calls instead of starting a browser, and reports success so that no complaint is
    // added to the questions checked at the end.
    m_form->OpenUrl = [&](const QUrl&, const std::function<void(bool)>& done) {
        ++opened;
        done(true);
    };
    const QList<QToolButton*> buttons =
        m_form->findChild<QToolBar*>(QStringLiteral("SpeedBar1"))->findChildren<QToolButton*>();
    QStringList popupTexts;
    for (QToolButton* each : buttons) {
        const QString name = each->objectName();
        // Passes over children that are not the program's own, such as the extension button Qt
        // gives a toolbar, then What Is? itself, which would only leave the mode, and disabled
        // buttons, which do not react to a click.
        if (!name.startsWith(QLatin1String("SpeedItem")) || name == QLatin1String("SpeedItem17") ||
            !each->isEnabled())
            continue;
        // The mode is entered anew for each button, because each explanation ends it.
        button("SpeedItem17")->click();
        QTest::mouseClick(each, Qt::LeftButton);
        HelpPopup* popup = visiblePopup();
        QVERIFY2(popup, qPrintable(name));
        // The topic must carry the button's own text as its bold heading. SpeedItem13 is exempt
        // from this comparison but must still have a popup.
        QVERIFY2(popup->text().contains(QStringLiteral("<b>%1</b>").arg(each->text())) ||
                     name == QLatin1String("SpeedItem13"),
                 qPrintable(name));
        popupTexts << popup->text();
        popup->close();
        QVERIFY(!m_form->WhatIsMode());
    }
    // A set drops duplicates, so equal sizes mean that no two buttons share a text: 17 texts with
    // one pair alike would leave a set of 16.
    QCOMPARE(QSet<QString>(popupTexts.begin(), popupTexts.end()).size(), popupTexts.size());
    // The lower bound keeps the test from passing when the loop has skipped most of the buttons.
    QVERIFY(popupTexts.size() >= 16);
    QCOMPARE(opened, 0);
    QVERIFY(m_questions.asked.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!m_form->Form3->isVisible());
    QVERIFY(!m_form->Form6->isVisible());
}

void TestHelpCommands::helpTopicsOpensTheContents()
{
    item("HelpTopics1")->trigger();
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("contents.html"));
    // Once the viewer is closed, shownHelpFile() gives an empty string, so the next check can
    // succeed only if F1 opens it again.
    m_form->help().viewer().close();

    // F1 in the main window is its shortcut.
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("contents.html"));
}

void TestHelpCommands::windowsOpenTheirTopics()
{
    // click() works on windows that have not been shown. All four share one viewer, and each
    // expected page differs from the one before, so a button that did nothing would be noticed.
    m_form->Form3->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("read_disk.html"));
    m_form->ReadMusicCD->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("read_music_cd.html"));
    m_form->Form6->findChild<QPushButton*>(QStringLiteral("RxSpeedButton6"))->click();
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("options.html"));
    m_form->Form7->findChild<QPushButton*>(QStringLiteral("RxSpeedButton3"))->click();
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("wizard.html"));
    // The same object name can belong to buttons with different purposes in different windows, so
    // the label is checked as well, and only those reading Help have to be enabled.
    for (const char* name : {"Button3", "RxSpeedButton6", "RxSpeedButton3"})
        for (QWidget* window :
             {static_cast<QWidget*>(m_form->Form3), static_cast<QWidget*>(m_form->ReadMusicCD),
              static_cast<QWidget*>(m_form->Form6), static_cast<QWidget*>(m_form->Form7)})
            if (auto* help = window->findChild<QPushButton*>(QString::fromLatin1(name));
                help && help->text().contains(QLatin1String("Help")))
                QVERIFY(help->isEnabled());

    // F1 in the Find window and in Read Disk.
    m_form->help().viewer().close();
    item("Find1")->trigger();
    TForm4* find = m_form->Form4;
    // The window that receives F1 decides the topic, so Find has to be the active one before the
    // key is sent; the main window would open the contents.
    QApplication::setActiveWindow(find);
    QVERIFY(QTest::qWaitForWindowActive(find));
    QTest::keyClick(find, Qt::Key_F1);
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("find.html"));
    find->close();

    m_form->help().viewer().close();
    item("ReadDisk1")->trigger();
    QApplication::setActiveWindow(m_form->Form3);
    QVERIFY(QTest::qWaitForWindowActive(m_form->Form3));
    QTest::keyClick(m_form->Form3, Qt::Key_F1);
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("read_disk.html"));
    m_form->Form3->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
}

void TestHelpCommands::viewerOpensAboveTheWindowThatAsked()
{
    // Options stays on top of the main window; its help must not open
    // beneath it.
    item("SetOptions1")->trigger();
    TForm6* options = m_form->Form6;
    QVERIFY(QTest::qWaitForWindowExposed(options));
    // A precondition for the check on the viewer: only if Options itself is kept on top does the
    // viewer need the same flag to appear above it.
    QVERIFY(options->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    options->findChild<QPushButton*>(QStringLiteral("RxSpeedButton6"))->click();
    HelpViewer& viewer = m_form->help().viewer();
    QCOMPARE(shownHelpFile(m_form->help()), QStringLiteral("options.html"));
    QVERIFY(viewer.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The transient parent tells the window system which window the viewer belongs to, so that it
    // is stacked above that one.
    QCOMPARE(viewer.windowHandle()->transientParent(), options->windowHandle());
    QTRY_VERIFY(viewer.isActiveWindow());

    // A window that assistive technology announces with its title.
    QAccessibleInterface* role = QAccessible::queryAccessibleInterface(&viewer);
    QVERIFY(role);
    QCOMPARE(role->role(), QAccessible::Window);
    QCOMPARE(role->text(QAccessible::Name), QStringLiteral("Quellary Help"));

    // On the screen, never running off its edge.
    const QRect screen = viewer.screen()->availableGeometry();
    // On failure the message gives the viewer's position and size in the form "x,y widthxheight".
    QVERIFY2(screen.contains(viewer.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(viewer.x())
                                                                .arg(viewer.y())
                                                                .arg(viewer.width())
                                                                .arg(viewer.height())));

    // Back in Options, F1 brings the viewer to the front again.
    QApplication::setActiveWindow(options);
    QTRY_VERIFY(options->isActiveWindow());
    QTest::keyClick(options, Qt::Key_F1);
    QTRY_VERIFY(viewer.isActiveWindow());
    // Options disables the main window while it is open, so it has to be closed before the main
    // window can be made active and asked for help.
    options->close();

    // Asked from the main window, it is no longer kept on top.
    QApplication::setActiveWindow(m_form.get());
    QTRY_VERIFY(m_form->isActiveWindow());
    item("HelpTopics1")->trigger();
    // It is the same viewer as before, so its flag and its parent must be set afresh at each
    // opening and not only at the first.
    QVERIFY(!viewer.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(viewer.windowHandle()->transientParent(), m_form->windowHandle());
    QTRY_VERIFY(viewer.isActiveWindow());
}

void TestHelpCommands::moreLinkOfAPopupOpensItsTopic()
{
    button("SpeedItem17")->click();
    button("SpeedItem7")->click();
    HelpPopup* popup = visiblePopup();
    QVERIFY(popup);
    // Where the popup shows its "More:" link: the pointer finds it.
    QPoint link(-1, -1);
    // linkHovered passes the address but not the position, so the point is stored here before each
    // move and copied to link when the signal arrives. A negative x in link means that nothing has
    // been found yet.
    QPoint at;
    connect(popup, &QLabel::linkHovered, popup, [&](const QString& href) {
        if (!href.isEmpty() && link.x() < 0)
            link = at;
    });
    // The search runs from the bottom upwards and stops at the first hit. Steps of 3 and 4 pixels
    // are finer than a line of text or a word, so the link is not stepped over.
    for (int y = popup->height() - 2; y > 0 && link.x() < 0; y -= 3)
        for (int x = 2; x < popup->width() && link.x() < 0; x += 4) {
            at = QPoint(x, y);
            QTest::mouseMove(popup, at);
        }
    QVERIFY(link.x() >= 0);
    QTest::mouseClick(popup, Qt::LeftButton, {}, link);
    // The page and the place within it are checked separately, since shownHelpFile() leaves the
    // fragment out.
    QTRY_COMPARE(shownHelpFile(m_form->help()), QStringLiteral("table.html"));
    QCOMPARE(m_form->help().viewer().browser()->source().fragment(), QStringLiteral("clipboard"));
    QTRY_VERIFY(!visiblePopup());
    // Nothing was cut.
    QVERIFY(m_questions.asked.isEmpty());
}

void TestHelpCommands::visitHomepageOpensTheAddress()
{
    QList<QUrl> opened;
    m_form->OpenUrl = [&](const QUrl& url, const std::function<void(bool)>& done) {
        opened << url;
        done(true);
    };
    button("SpeedItem16")->click();
    item("Visithomepage1")->trigger();
    // The toolbar button and the menu item must each reach OpenUrl exactly once.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.first(), QUrl(QStringLiteral("https://quellary.example.org/")));
    QVERIFY2(m_questions.asked.isEmpty(), qPrintable(m_questions.asked.join('|')));
}

void TestHelpCommands::visitHomepageWithoutBrowserComplainsOnce_data()
{
    // The desktop's opener as the system may have it: a script in place of
    // xdg-open that notes its arguments and exits so.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("complains");
    QTest::newRow("a browser starts") << "exit 0" << false;
    QTest::newRow("no browser (xdg-open exits 3)") << "exit 3" << true;
    QTest::newRow("the opener fails") << "exit 1" << true;
    // A null string, as opposed to a command text, means that no script is written at all.
    QTest::newRow("no opener at all") << QString() << true;
}

void TestHelpCommands::visitHomepageWithoutBrowserComplainsOnce()
{
    QFETCH(QString, opener);
    QFETCH(bool, complains);
    QTemporaryDir bin;
    const QString noted = bin.filePath("arguments");
    if (!opener.isNull()) {
        QFile script(bin.filePath("xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Each argument goes on a line of its own, so an address split in two would show as two
        // lines. Both places are filled by a single arg() call, so a percent sign in the path is
        // not taken for a place marker.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n")
                         .arg(noted, opener)
                         .toUtf8());
        // The script must be closed before it runs: its text may still be in the buffer, and Linux
        // refuses to execute a file that is open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The whole search path is replaced, not extended, so the system's own xdg-open cannot be
    // found. The script therefore names its shell by full path and relies on commands built into
    // it.
    qputenv("PATH", bin.path().toLocal8Bit());
    // A failing QVERIFY or QCOMPARE returns from the function at once; the guard restores the path
    // even then, so later tests are not affected.
    auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    m_form->OpenUrl = OpenWithDesktop;

    button("SpeedItem16")->click();
    // The window goes on while the opener runs; its answer comes later.
    if (complains)
        QTRY_COMPARE(m_questions.asked, QStringList{QStringLiteral("Error open web browser!")});
    if (!opener.isNull()) {
        QTRY_VERIFY(QFile::exists(noted));
        QFile arguments(noted);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        // The address is the opener's one argument.
        QCOMPARE(arguments.readAll(), QByteArray("https://quellary.example.org/\n"));
    }
    // The waiting comparison above stops at the first match. This further pause gives a second
    // complaint, or an unexpected one after a successful start, time to appear before the count is
    // taken.
    QTest::qWait(200);
    QCOMPARE(m_questions.asked.size(), complains ? 1 : 0);
}

void TestHelpCommands::visitHomepageOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("an option for the opener") << "--help";
    QTest::newRow("a local file") << "file:///etc/passwd";
    QTest::newRow("a program's scheme") << "javascript:alert(1)";
}

void TestHelpCommands::visitHomepageOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    // The address is stored after the windows were built, so the command has to read it at the
    // moment it is used.
    SettingsStore().WriteValue(QStringLiteral("Properties"), QStringLiteral("HomePage"), address);
    int opened = 0;
    m_form->OpenUrl = [&](const QUrl&, const std::function<void(bool)>& done) {
        ++opened;
        done(true);
    };
    button("SpeedItem16")->click();
    // A refused address must not reach OpenUrl at all, yet the user gets the same message as when
    // no browser starts.
    QCOMPARE(opened, 0);
    QCOMPARE(m_questions.asked, QStringList{QStringLiteral("Error open web browser!")});
}

void TestHelpCommands::fontCancelledChangesNothing()
{
    const DocumentSettings before = m_form->project().settings();
    const int width = table().columnWidth(1);
    item("Font1")->trigger(); // no answer: the dialog is cancelled
    // The font dialog is recorded as a question, which proves that it did open and that the
    // settings are unchanged because of the cancel.
    QCOMPARE(m_questions.asked, QStringList{QStringLiteral("<font dialog>")});
    QVERIFY(m_form->project().settings() == before);
    QVERIFY(!m_form->project().isModified());
    QCOMPARE(table().columnWidth(1), width);
}

void TestHelpCommands::fontWithoutAutoSizeKeepsTheSizes()
{
    m_form->project().settings().autoSizeOnFontChange = false;
    // The text is long enough that fitting the column to it in the new font would be expected to
    // change the width.
    table().setCell(1, 1, QStringLiteral("a rather long text in the first column"));
    const int width0 = table().columnWidth(0);
    const int width1 = table().columnWidth(1);
    const int rowHeight = table().rowHeight(1);
    // A negative size is a height in pixels: -20 must give the grid a font with a pixel size of
    // 20.
    const FontSettings chosen = MakeFont(QStringLiteral("Liberation Serif"), -20);
    m_questions.fontAnswers.enqueue(chosen);
    button("SpeedItem20")->click();

    const DocumentSettings& settings = m_form->project().settings();
    // One choice sets three fonts: that of the table, that of the printed text and that of the
    // printed headings.
    QCOMPARE(settings.font, chosen);
    QCOMPARE(settings.printSettings.font, chosen);
    QCOMPARE(settings.printSettings.headerFont, chosen);
    QVERIFY(m_form->project().isModified());
    QCOMPARE(grid().font().pixelSize(), 20);
    QCOMPARE(table().columnWidth(0), width0);
    QCOMPARE(table().columnWidth(1), width1);
    QCOMPARE(table().rowHeight(1), rowHeight);
}

void TestHelpCommands::fontWithAutoSizeFitsRowsAndColumns()
{
    m_form->project().settings().autoSizeOnFontChange = true;
    // Four rows counting the heading row 0. They are renumbered so that column 0 has its row
    // numbers to be measured as well.
    table().setRowCount(4);
    table().renumber();
    table().setCell(1, 2, QStringLiteral("a rather long text in the first column"));
    table().setCell(2, 3, QStringLiteral("mid"));
    const FontSettings chosen = MakeFont(QStringLiteral("Liberation Sans"), -24);
    m_questions.fontAnswers.enqueue(chosen);
    item("Font1")->trigger();

    const QFontMetrics metrics(ToQFont(chosen));
    // The width of "xx" in the chosen font is the margin added to each column, so the margin grows
    // with the font.
    const int xx = metrics.horizontalAdvance(QStringLiteral("xx"));
    for (int column = 0; column < table().columnCount(); ++column) {
        // Starting from 0, a column without text still gets the margin: with "xx" 24 pixels wide
        // it is 0 + 24 + 1 = 25, and with a widest text of 100 pixels it is 125.
        int widest = 0;
        for (int row = 0; row < table().rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(table().cell(column, row)));
        QCOMPARE(table().columnWidth(column), widest + xx + 1);
        // The grid keeps the table's column 0 out of its sections, so table column 1 is section 0
        // and the index is one lower.
        if (column > 0)
            QCOMPARE(grid().horizontalHeader()->sectionSize(column - 1), widest + xx + 1);
    }
    // A row is the font's height plus a quarter, rounded down by the integer division: a height of
    // 27 gives 27 + 6 = 33.
    const int line = metrics.height() + metrics.height() / 4;
    for (int row = 0; row < table().rowCount(); ++row)
        QCOMPARE(table().rowHeight(row), line);
    // The grid's default row height must follow too, not only the heights held by the table.
    QCOMPARE(grid().verticalHeader()->defaultSectionSize(), line);
    QVERIFY(m_form->project().isModified());
}

QTEST_MAIN(TestHelpCommands)
#include "tst_help_commands.moc"
