// The main window on its own and with the document window: menus, toolbar,
// status bar, the clipboard check and the switching of commands.
#include "common/language_fixture.h"
#include "common/project_fixture.h"
#include "core/settings/settings_store.h"
#include "gui/app/banner_menu.h"
#include "gui/app/command_table.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <memory>

namespace {

// The names of a menu's lines, "-" for a separator.
QStringList linesOf(const QMenu* menu)
{
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        // The names keep the menu's order, so comparing two lists checks order and separators as
        // well as presence. A line that opens a submenu gives the submenu's own object name, such
        // as New1 in File1, not the name of its action.
        if (action->isSeparator())
            lines << QStringLiteral("-");
        else if (action->menu())
            lines << action->menu()->objectName();
        else
            lines << action->objectName();
    }
    return lines;
}

// Finds an item whether it is a plain action or a submenu. For a submenu such as New1 the result
// is its menuAction(), which carries the caption, icon and enabled state that the tests read. The
// result is null when neither kind has the name, so callers check it.
QAction* itemNamed(const TForm1& form, const QString& name)
{
    if (auto* action = form.findChild<QAction*>(name))
        return action;
    auto* menu = form.findChild<QMenu*>(name);
    return menu ? menu->menuAction() : nullptr;
}

void clearSettings()
{
    // The temporary store serves only to tell the path of the settings file.
    QFile::remove(SettingsStore().fileName());
}

} // namespace

// Each test works on real windows and reaches their parts by object name, so renaming a widget,
// menu or action breaks the tests that look for it. State changes are driven through the same
// actions, buttons and key presses a user would use, or through a direct call where a real event
// would add nothing.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuBarHoldsTheFiveMenus();
    void menuLines_data();
    void menuLines();
    void menuItems_data();
    void menuItems();
    void menusCarryTheBanner();
    void bannerLeavesOutANameThatDoesNotFit();

    void toolbarGroupsInOrder();
    void toolbarButtons_data();
    void toolbarButtons();
    void newProjectDropDownOffersTheSevenKinds();
    void quickFindBox();
    void hoveredButtonShowsItsHint();

    void statusBarPanels();
    void firstStartOpensOnThreeQuartersOfTheScreen();
    void storedPlacementWins();

    void clipboardCheckSwitchesPaste();
    void pasteWritesClipboardRowsAtTheCurrentCell();
    void undoAndRedoNameTheStepAndShowTheCell();
    void minimizedDocumentSwitchesTheToolbar();
    void restoreNeverEnablesAnUnavailableCommand();

    void newProjectCommands_data();
    void newProjectCommands();
    void menuOpeningLeavesWhatIsMode_data();
    void menuOpeningLeavesWhatIsMode();
    void quickFindClickLeavesWhatIsMode();

    void tableClickAndKeyLeaveWhatIsMode();
    void readMusicCdShowsItsWindowModally();
    void openEditorCountsAsUnsaved_data();
    void openEditorCountsAsUnsaved();
    void contextMenuItems();
    void contextMenuCaptionsTranslated();
    void everyCommandNameIsKnown();

private:
    // A missing child ends the whole run through qFatal, so the callers use the result without a
    // null check. A QVERIFY would not do here: it returns from the function it stands in without a
    // value.
    template <typename T> T* child(const char* name) const
    {
        T* found = m_form->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QToolButton* button(const char* name) const { return child<QToolButton>(name); }
    QMenu* menu(const char* name) const { return child<QMenu>(name); }
    QLabel* panel(int index) const
    {
        // Panel 0 is the label StatusBar1Panel0. The byte array from toLatin1() lives until the
        // full expression ends, so the pointer stays valid for the whole call of child().
        return child<QLabel>(QStringLiteral("StatusBar1Panel%1").arg(index).toLatin1().constData());
    }

    // Collects the questions in asked and answers them from confirmAnswers, so a command that asks
    // can run unattended. It is declared before m_form and therefore destroyed after it.
    ScriptedQuestions m_questions;
    // Owns the main window. init() fills it and cleanup() empties it; tests that need other
    // starting conditions replace it in between.
    std::unique_ptr<TForm1> m_form;
};

// Qt Test runs this before each test function and before each row of its data, so no row sees what
// an earlier one did to the windows.
void TestMainWindow::init()
{
    // The settings file and the clipboard outlive a window, so both are emptied first. The order
    // matters: a stored placement is read while the windows are created, and text left on the
    // clipboard would soon enable Paste.
    clearSettings();
    QGuiApplication::clipboard()->clear();
    m_form.reset(CreateWindows());
}

void TestMainWindow::cleanup()
{
    // Deletes the windows here and not at the end of the program, while the application object
    // they depend on still exists.
    m_form.reset();
}

void TestMainWindow::menuBarHoldsTheFiveMenus()
{
    QStringList names;
    QStringList captions;
    for (const QAction* action : m_form->menuBar()->actions()) {
        names << action->menu()->objectName();
        captions << action->text();
    }
    // Names and captions are compared apart because they need not agree: Div1 is the menu shown as
    // Insert.
    QCOMPARE(names, QStringList({"File1", "Edit1", "Div1", "Tools1", "Help1"}));
    QCOMPARE(captions, QStringList({"File", "Edit", "Insert", "Tools", "Help"}));
}

void TestMainWindow::menuLines_data()
{
    // The expected lines are written the way linesOf() reports them: object names in menu order,
    // with "-" for a separator and a submenu under its own name.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("File") << "File1"
                          << QStringList{"New1",
                                         "OpenProject1",
                                         "-",
                                         "SaveProject1",
                                         "SaveProjectAs1",
                                         "-",
                                         "ImportProjectFrom1",
                                         "ExportProjectTo1",
                                         "-",
                                         "Wizard1",
                                         "-",
                                         "PrintOptions1",
                                         "PrintProject1",
                                         "PrintPreview1",
                                         "PrintSetup1",
                                         "-",
                                         "RecentFiles1",
                                         "-",
                                         "Quit1"};
    QTest::newRow("New Project") << "New1"
                                 << QStringList{"CDIndex1",    "MusicCDIndex1", "ZipIndex1",
                                                "FileIndex1",  "VideoIndex1",   "CassetteTapes1",
                                                "CustomIndex1"};
    QTest::newRow("Import") << "ImportProjectFrom1" << QStringList{"Excel1", "CsvImport1"};
    QTest::newRow("Export") << "ExportProjectTo1"
                            << QStringList{"TextFile1", "ExcelFile1", "HTMLFile1", "CsvFile1"};
    QTest::newRow("Edit") << "Edit1"
                          << QStringList{"Undo1",
                                         "Redo1",
                                         "-",
                                         "Cut1",
                                         "Copy1",
                                         "Paste1",
                                         "-",
                                         "Font1",
                                         "-",
                                         "SelectMultipleCells1",
                                         "-",
                                         "RenameColumn1",
                                         "-",
                                         "Find1",
                                         "FindNext1",
                                         "-",
                                         "SortAscending1",
                                         "SortDescending1"};
    QTest::newRow("Insert") << "Div1"
                            << QStringList{"InsertRow1", "InsertColumn1", "-", "DeleteRow1",
                                           "DeleteLastColumn1"};
    QTest::newRow("Tools") << "Tools1" << QStringList{"ReadDisk1", "ReadMCD", "-", "SetOptions1"};
    QTest::newRow("Help") << "Help1" << QStringList{"HelpTopics1",    "TipOfDay1", "WhatIs1", "-",
                                                    "Visithomepage1", "-",         "About1"};
}

void TestMainWindow::menuLines()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, lines);
    // findChild searches the children at every depth, so the submenus in the data, such as
    // ImportProjectFrom1, are found the same way as the menus of the menu bar.
    const auto* found = m_form->findChild<QMenu*>(menu);
    QVERIFY(found);
    QCOMPARE(linesOf(found), lines);
}

void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<bool>("enabled");

    struct Row
    {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool icon;
        bool enabled;
    };
    // Enabled: the working commands; Paste waits for text on the clipboard.
    const Row rows[] = {
        {"New1", "New Project", "", true, true},
        {"CDIndex1", "Software CD", "", false, true},
        {"MusicCDIndex1", "Music CD", "", false, true},
        {"ZipIndex1", "Zip Disk", "", false, true},
        {"FileIndex1", "Other Disks", "", false, true},
        {"VideoIndex1", "Video Tapes", "", false, true},
        {"CassetteTapes1", "Cassette Tapes", "", false, true},
        {"CustomIndex1", "Custom Project", "", false, true},
        {"OpenProject1", "Open Project", "Ctrl+O", true, true},
        {"SaveProject1", "Save Project", "Ctrl+S", true, true},
        {"SaveProjectAs1", "Save Project As", "", true, true},
        {"ImportProjectFrom1", "Import Project From", "", false, true},
        {"Excel1", "Excel", "", false, true},
        {"ExportProjectTo1", "Export Project To", "", false, true},
        {"TextFile1", "Text File", "", false, true},
        {"ExcelFile1", "Excel File", "", false, true},
        {"HTMLFile1", "HTML File", "", false, true},
        {"Wizard1", "Project Wizard", "", true, true},
        {"PrintOptions1", "Print Options", "", false, true},
        {"PrintProject1", "Print Project", "Ctrl+P", true, true},
        {"PrintPreview1", "Print Preview", "", false, true},
        {"PrintSetup1", "Printer Setup", "", false, true},
        {"RecentFiles1", "Recent Files", "", false, false},
        {"Quit1", "Quit", "", false, true},
        // Nothing to undo or redo in a new project.
        {"Undo1", "Undo", "Ctrl+Z", false, false},
        {"Redo1", "Redo", "Ctrl+Y", false, false},
        {"Cut1", "Cut", "Ctrl+X", true, true},
        {"Copy1", "Copy", "Ctrl+C", true, true},
        {"Paste1", "Paste", "Ctrl+V", true, false},
        {"Font1", "Font", "", true, true},
        {"SelectMultipleCells1", "Select Multiple Cells", "", false, true},
        {"RenameColumn1", "Rename Column", "", false, true},
        {"Find1", "Find", "Ctrl+F", true, true},
        {"FindNext1", "Find Next", "F3", true, true},
        {"SortAscending1", "Sort Ascending", "", true, true},
        {"SortDescending1", "Sort Descending", "", true, true},
        {"InsertRow1", "Insert Row", "", false, true},
        {"InsertColumn1", "Insert Column", "", false, true},
        {"DeleteRow1", "Delete Row", "", false, true},
        {"DeleteLastColumn1", "Delete Column", "", false, true},
        {"ReadDisk1", "Read Disk", "", true, true},
        {"ReadMCD", "Read Music CD", "", true, true},
        {"SetOptions1", "Set Options", "", true, true},
        {"HelpTopics1", "Help Topics", "F1", true, true},
        {"TipOfDay1", "Tip Of Day", "", true, true},
        {"WhatIs1", "What Is?", "Shift+F1", true, true},
        {"Visithomepage1", "Visit Homepage", "", true, true},
        {"About1", "About", "", false, true},
    };
    // The object name serves as the row's tag too, so a failure report tells which item is wrong.
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.name << row.caption << row.shortcut << row.icon
                                << row.enabled;
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, hasIcon);
    QFETCH(bool, enabled);
    const QAction* item = itemNamed(*m_form, name);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    // An empty string makes an empty key sequence, so the rows with "" check that the item has no
    // shortcut at all.
    QCOMPARE(item->shortcut(), QKeySequence(shortcut));
    QCOMPARE(!item->icon().isNull(), hasIcon);
    // This is the state right after the start. Paste1 is expected to be off because init() has
    // just emptied the clipboard.
    QCOMPARE(item->isEnabled(), enabled);
}

void TestMainWindow::menusCarryTheBanner()
{
    // Every drop-down, submenus and the toolbar's included, is a banner menu
    // whose items start right of the strip.
    const QList<QMenu*> menus = m_form->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    // The search covers only direct children of the form. Submenus are part of the count because
    // the form is their parent, not the menu that opens them.
    QCOMPARE(menus.size(), 10);
    for (QMenu* menu : menus)
        QVERIFY2(qobject_cast<BannerMenu*>(menu), qPrintable(menu->objectName()));

    auto* file = qobject_cast<BannerMenu*>(menu("File1"));
    // The menu is never shown here, so it has to be given its size by hand before the item
    // positions and the strip are measured.
    file->adjustSize();
    QVERIFY(file->actionGeometry(file->actions().first()).left() >= BannerMenu::kBannerWidth);
    const QImage image = file->grab().toImage();
    // The expected colours come from the menu's own palette, so the test does not depend on the
    // colour scheme it runs under.
    const BannerColours colours = BannerColours::fromPalette(file->palette());
    const QRect strip = file->bannerRect();
    QCOMPARE(image.pixel(strip.left() + 1, strip.top()), colours.activeCaption.rgb());
    // Step 255 is the far end of the gradient. The function must give exactly the inactive caption
    // colour there, and the bottom row of the strip must then be painted in it.
    const QColor last = BannerGradientColour(colours.activeCaption, colours.inactiveCaption, 255);
    QCOMPARE(last.rgb(), colours.inactiveCaption.rgb());
    QCOMPARE(image.pixel(strip.left() + 1, strip.bottom()), last.rgb());
}

// Whether a row of the strip holds anything but its gradient band.
static bool stripRowHasText(const QImage& image, const QRect& strip, int y)
{
    // The gradient runs from top to bottom, so a row without text has one colour throughout. The
    // leftmost pixel stands for that colour, and any pixel that differs from it counts as text.
    for (int x = strip.left(); x <= strip.right(); ++x)
        if (image.pixel(x, y) != image.pixel(strip.left(), y))
            return true;
    return false;
}

void TestMainWindow::bannerLeavesOutANameThatDoesNotFit()
{
    // Counts the strip's rows that hold text. The size is settled before the grab, so that the
    // picture and bannerRect() describe the same layout.
    auto textRows = [](BannerMenu& menu) {
        menu.adjustSize();
        const QImage image = menu.grab().toImage();
        int rows = 0;
        for (int y = menu.bannerRect().top(); y <= menu.bannerRect().bottom(); ++y)
            rows += stripRowHasText(image, menu.bannerRect(), y) ? 1 : 0;
        return rows;
    };
    // A single item keeps the menu, and with it the strip, as short as possible.
    BannerMenu single(QStringLiteral("Import"));
    single.addAction(QStringLiteral("Excel"));
    single.adjustSize();
    // The premise of the check: the name runs along the strip's height, and here it is longer than
    // that. Were the strip tall enough, the zero below would be the wrong thing to expect.
    QVERIFY(single.bannerRect().height() <
            QFontMetrics(BannerMenu::bannerFont()).horizontalAdvance(QStringLiteral("Quellary")));
    // Not one row may hold text, so a name that does not fit is left out whole and not cut off.
    QCOMPARE(textRows(single), 0);
    // A menu long enough shows the whole name.
    QVERIFY(textRows(*qobject_cast<BannerMenu*>(menu("File1"))) > 0);
}

void TestMainWindow::toolbarGroupsInOrder()
{
    QStringList sequence;
    // The buttons and the search box are widgets placed on the bar, and the object names belong to
    // them. The action only leads to its widget, so the name is asked there.
    for (QAction* action : child<QToolBar>("SpeedBar1")->actions()) {
        if (action->isSeparator())
            sequence << QStringLiteral("|");
        else
            sequence << child<QToolBar>("SpeedBar1")->widgetForAction(action)->objectName();
    }
    // The bar stands on the | signs as separators, and splitting at the spaces gives one entry for
    // each action. The numbers in the names do not follow the places: SpeedItem11 comes before
    // SpeedItem10, and SpeedItem18 before SpeedItem6.
    const QStringList expected =
        QStringLiteral("SpeedItem1 SpeedItem2 | SpeedItem3 SpeedItem4 | "
                       "SpeedItem18 | SpeedItem6 | SpeedItem7 SpeedItem8 "
                       "SpeedItem9 | SpeedItem20 | SpeedItem11 SpeedItem10 | "
                       "SpeedItem12 SpeedItem13 | SpeedItem14 SpeedItem19 | "
                       "SpeedItem15 | SpeedItem16 | SpeedItem17 | Edit2")
            .split(QLatin1Char(' '));
    QCOMPARE(sequence, expected);
}

void TestMainWindow::toolbarButtons_data()
{
    // The tag of each row is the number in the button's name. The enabled column holds the state
    // right after the start.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("menuItem"); // the item of the same command
    QTest::addColumn<bool>("enabled");
    QTest::newRow("1") << "SpeedItem1"
                       << "New Project"
                       << "New1" << true;
    QTest::newRow("2") << "SpeedItem2"
                       << "Open Project"
                       << "OpenProject1" << true;
    QTest::newRow("3") << "SpeedItem3"
                       << "Save Project"
                       << "SaveProject1" << true;
    QTest::newRow("4") << "SpeedItem4"
                       << "Save Project As"
                       << "SaveProjectAs1" << true;
    // A button's caption can differ from that of its menu item, which is why menuItem is a column
    // of its own: this button reads Wizard, while Wizard1 in the menu reads Project Wizard.
    QTest::newRow("18") << "SpeedItem18"
                        << "Wizard"
                        << "Wizard1" << true;
    QTest::newRow("6") << "SpeedItem6"
                       << "Print Project"
                       << "PrintProject1" << true;
    QTest::newRow("7") << "SpeedItem7"
                       << "Cut"
                       << "Cut1" << true;
    QTest::newRow("8") << "SpeedItem8"
                       << "Copy"
                       << "Copy1" << true;
    // Off at the start like its menu item, since the clipboard is empty and the clipboard check
    // has found no text.
    QTest::newRow("9") << "SpeedItem9"
                       << "Paste"
                       << "Paste1" << false;
    QTest::newRow("20") << "SpeedItem20"
                        << "Select Font"
                        << "Font1" << true;
    QTest::newRow("11") << "SpeedItem11"
                        << "Find"
                        << "Find1" << true;
    QTest::newRow("10") << "SpeedItem10"
                        << "Find Next"
                        << "FindNext1" << true;
    QTest::newRow("12") << "SpeedItem12"
                        << "Sort Ascending"
                        << "SortAscending1" << true;
    QTest::newRow("13") << "SpeedItem13"
                        << "Sord Descending"
                        << "SortDescending1" << true;
    QTest::newRow("14") << "SpeedItem14"
                        << "Read Disk"
                        << "ReadDisk1" << true;
    QTest::newRow("19") << "SpeedItem19"
                        << "Read Music CD"
                        << "ReadMCD" << true;
    QTest::newRow("15") << "SpeedItem15"
                        << "Set Properties"
                        << "SetOptions1" << true;
    QTest::newRow("16") << "SpeedItem16"
                        << "Visit Homepage"
                        << "Visithomepage1" << true;
    QTest::newRow("17") << "SpeedItem17"
                        << "What Is?"
                        << "WhatIs1" << true;
}

void TestMainWindow::toolbarButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, menuItem);
    QFETCH(bool, enabled);
    // The search starts at the toolbar and not at the form, so a button of the right name
    // somewhere else does not count.
    const auto* button = child<QToolBar>("SpeedBar1")->findChild<QToolButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), caption);
    QCOMPARE(button->size(), QSize(24, 23));
    QVERIFY(button->autoRaise());
    QCOMPARE(button->isEnabled(), enabled);
    // The same picture as the menu item of the same command.
    const QAction* item = itemNamed(*m_form, menuItem);
    QVERIFY(item);
    // QIcon has no comparison of its own, so both icons are drawn at the same size and the pixels
    // are compared.
    QCOMPARE(button->icon().pixmap(16).toImage(), item->icon().pixmap(16).toImage());
}

void TestMainWindow::newProjectDropDownOffersTheSevenKinds()
{
    QToolButton* newProject = button("SpeedItem1");
    // With InstantPopup a click opens the list of kinds at once; the button has no action of its
    // own to run first.
    QCOMPARE(newProject->popupMode(), QToolButton::InstantPopup);
    QVERIFY(newProject->styleSheet().contains(QLatin1String("menu-indicator { image: none; }")));
    QMenu* dropDown = newProject->menu();
    QVERIFY(dropDown);
    // These are separate actions from those in the New1 menu, and the ending 2 in place of 1 keeps
    // the two sets apart when they are looked up by name.
    QCOMPARE(linesOf(dropDown), QStringList({"CDIndex2", "MusicCDIndex2", "ZipIndex2", "FileIndex2",
                                             "VideoIndex2", "CassetteTapes2", "CustomIndex2"}));
    const QList<QAction*> fileKinds = menu("New1")->actions();
    // The loop goes by the New1 menu and reads the drop-down at the same index. The comparison
    // above has already shown that the drop-down holds seven entries in this order of kinds.
    for (int i = 0; i < fileKinds.size(); ++i) {
        QCOMPARE(dropDown->actions().at(i)->text(), fileKinds.at(i)->text());
        QCOMPARE(dropDown->actions().at(i)->isEnabled(), fileKinds.at(i)->isEnabled());
    }
}

void TestMainWindow::quickFindBox()
{
    // The box is read in a new window, before anything is typed into it.
    QCOMPARE(child<QLineEdit>("Edit2")->text(), QStringLiteral("QuickFind"));
    QCOMPARE(child<QLineEdit>("Edit2")->toolTip(),
             QStringLiteral("Quick Find (Press F3 For Next Match)"));
    QCOMPARE(child<QLineEdit>("Edit2")->width(), 121);
}

void TestMainWindow::hoveredButtonShowsItsHint()
{
    // The hint needs a window on the screen: the button's global position is taken from it, and
    // the tooltip appears there.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    for (const char* name : {"SpeedItem2", "SpeedItem13"}) {
        QToolButton* hovered = button(name);
        // The event is sent straight to the button, so the test neither moves the pointer nor
        // waits for the usual hover delay. It takes the position twice, once within the button and
        // once on the screen.
        QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), hovered->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(hovered, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hovered->toolTip());
        QToolTip::hideText();
    }
    QCOMPARE(button("SpeedItem13")->toolTip(), QStringLiteral("Sord Descending"));
}

void TestMainWindow::statusBarPanels()
{
    // The texts of the panels have different lengths, but the widths are fixed and must hold
    // without any text set.
    QCOMPARE(panel(0)->width(), 200);
    QCOMPARE(panel(1)->width(), 150);
    QCOMPARE(panel(2)->width(), 50);
    // Status messages go to the first panel alone; the other two have to stay empty.
    m_form->SetStatusText(QStringLiteral("Reading..."));
    QCOMPARE(panel(0)->text(), QStringLiteral("Reading..."));
    QVERIFY(panel(1)->text().isEmpty());
    QVERIFY(panel(2)->text().isEmpty());
}

void TestMainWindow::firstStartOpensOnThreeQuartersOfTheScreen()
{
    // The available area leaves out what the desktop reserves, such as a taskbar, so the window is
    // measured against the space it can really use.
    const QRect available = m_form->screen()->availableGeometry();
    const QRect placed = m_form->geometry();
    // Whole-number arithmetic, multiplying before dividing: a width of 1366 gives 4098 / 4 = 1024.
    // Dividing first would give 341 * 3 = 1023.
    QCOMPARE(placed.size(), QSize(available.width() * 3 / 4, available.height() * 3 / 4));
    // QRect rounds its centre to whole pixels, so two rectangles centred on each other may still
    // differ by one when one size is odd and the other even.
    QVERIFY(qAbs(placed.center().x() - available.center().x()) <= 1);
    QVERIFY(qAbs(placed.center().y() - available.center().y()) <= 1);
}

void TestMainWindow::storedPlacementWins()
{
    {
        // The store gets its own block, and sync() writes the values out, so they are in place
        // before the new windows read them.
        SettingsStore store;
        store.WriteValue(kFormStateSection, QStringLiteral("ShowCmd"), QStringLiteral("1"));
        store.WriteValue(kFormStateSection, QStringLiteral("NormPos"),
                         QStringLiteral("30,40,530,440"));
        store.sync();
    }
    // The argument is evaluated before the old form is let go: the new windows are built first,
    // and only then is the previous main window deleted.
    m_form.reset(CreateWindows());
    // The stored numbers are left, top, right and bottom, while QRect takes a width and a height:
    // 530 - 30 = 500 and 440 - 40 = 400.
    QCOMPARE(m_form->geometry(), QRect(30, 40, 500, 400));

    // An unusable stored value counts as none.
    {
        SettingsStore store;
        // The third part is not a number and the fourth is absent. ShowCmd from the first half is
        // still in the file, so only the position is unusable this time.
        store.WriteValue(kFormStateSection, QStringLiteral("NormPos"), QStringLiteral("30,40,x"));
        store.sync();
    }
    m_form.reset(CreateWindows());
    const QRect available = m_form->screen()->availableGeometry();
    // The size is that of a first start, not the 500 by 400 used before.
    QCOMPARE(m_form->size(), QSize(available.width() * 3 / 4, available.height() * 3 / 4));
}

void TestMainWindow::clipboardCheckSwitchesPaste()
{
    // The checking timer already runs in a new window, without the user doing anything first.
    QVERIFY(m_form->TimerListActive());
    QCOMPARE(child<QTimer>("CheckClipboard")->interval(), 100);
    QVERIFY(!action("Paste1")->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
    // Paste changes at the next tick of the timer and not at the moment of the copy. The macro
    // keeps the event loop going while it waits, and 1000 ms leave room for about ten ticks of 100
    // ms.
    QTRY_VERIFY_WITH_TIMEOUT(action("Paste1")->isEnabled(), 1000);
    // No wait is needed here, because the button is switched together with the menu item.
    QVERIFY(button("SpeedItem9")->isEnabled());

    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A picture alone offers no text, so Paste has to go off again: the check follows the kind of
    // content, not just whether the clipboard holds something.
    QGuiApplication::clipboard()->setImage(picture);
    QTRY_VERIFY_WITH_TIMEOUT(!action("Paste1")->isEnabled(), 1000);
    QVERIFY(!button("SpeedItem9")->isEnabled());
}

void TestMainWindow::pasteWritesClipboardRowsAtTheCurrentCell()
{
    // Text copied on Linux ends its lines with LF: each line is a row.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td"));
    // Paste has to be enabled before it can be used, and that takes a tick of the clipboard check.
    QTRY_VERIFY_WITH_TIMEOUT(action("Paste1")->isEnabled(), 1000);
    // Puts a message in the status bar, so that the last check of this paste can tell that the
    // command cleared it.
    m_form->SetStatusText(QStringLiteral("New Project"));
    StringGrid& grid = *m_form->Form2->StringGrid1;
    // The column comes first and the row second, here and in cell(). A tab moves one column on and
    // a line end one row down, so from (4, 1) the text fills (4, 1), (5, 1), (4, 2) and (5, 2).
    grid.setCurrentCell(4, 1);

    action("Paste1")->trigger();
    const Table& table = grid.table();
    // Row 0 holds the headers. The new project has one row below them, and the second pasted line
    // adds another, which makes three. Column 5 is the last of the six, so no column is added.
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.columnCount(), 6);
    QCOMPARE(table.cell(4, 1), QStringLiteral("a"));
    QCOMPARE(table.cell(5, 1), QStringLiteral("b"));
    QCOMPARE(table.cell(4, 2), QStringLiteral("c"));
    QCOMPARE(table.cell(5, 2), QStringLiteral("d"));
    // The grid's model leaves the header row out, so it counts one row fewer than the table.
    QCOMPARE(grid.model()->rowCount(), 2);
    QVERIFY(m_form->project().isModified());
    QVERIFY(m_form->StatusText().isEmpty());

    // The toolbar button runs the same command.
    QGuiApplication::clipboard()->setText(QStringLiteral("e"));
    grid.setCurrentCell(1, 1);
    button("SpeedItem9")->click();
    QCOMPARE(table.cell(1, 1), QStringLiteral("e"));
}

void TestMainWindow::undoAndRedoNameTheStepAndShowTheCell()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTRY_VERIFY_WITH_TIMEOUT(action("Paste1")->isEnabled(), 1000);
    StringGrid& grid = *m_form->Form2->StringGrid1;
    const Table& table = grid.table();
    grid.setCurrentCell(3, 1);
    action("Paste1")->trigger();
    // The menu item names the step it would take back. Redo stays off until something has been
    // undone.
    QCOMPARE(action("Undo1")->text(), QStringLiteral("Undo Paste"));
    QVERIFY(action("Undo1")->isEnabled());
    QVERIFY(!action("Redo1")->isEnabled());

    // Moves away from the pasted cell first. Otherwise the check of the current column after the
    // undo would hold even if the grid did not move.
    grid.setCurrentCell(1, 1);
    action("Undo1")->trigger();
    // QCOMPARE treats a null and an empty string as equal, so this only asks for a cell without
    // text.
    QCOMPARE(table.cell(3, 1), QString());
    QCOMPARE(table.currentColumn(), 3); // the grid shows the cell undone
    QVERIFY(!action("Undo1")->isEnabled());
    QCOMPARE(action("Undo1")->text(), QStringLiteral("Undo"));
    QCOMPARE(action("Redo1")->text(), QStringLiteral("Redo Paste"));
    QVERIFY(action("Redo1")->isEnabled());
    // The paste was the only change, so undoing it brings the project back to its unmodified
    // state; redoing it below marks the project as modified again.
    QVERIFY(!m_form->project().isModified());

    action("Redo1")->trigger();
    QCOMPARE(table.cell(3, 1), QStringLiteral("pasted"));
    QVERIFY(!action("Redo1")->isEnabled());
    QVERIFY(m_form->project().isModified());
}

void TestMainWindow::minimizedDocumentSwitchesTheToolbar()
{
    // With text on the clipboard the button is on, so that it can be seen going off when the
    // document window is minimized.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    QTRY_VERIFY_WITH_TIMEOUT(button("SpeedItem9")->isEnabled(), 1000);

    m_form->Form2->showMinimized();
    // The change of window state arrives as an event, so the result is waited for and not read at
    // once.
    QTRY_VERIFY(!m_form->TimerListActive());
    QVERIFY(!button("SpeedItem9")->isEnabled());
    // The menu item stays as it was.
    QVERIFY(action("Paste1")->isEnabled());

    m_form->Form2->showMaximized();
    QTRY_VERIFY(m_form->TimerListActive());
    // Paste waits for the next check, which then finds the text.
    QVERIFY(!button("SpeedItem9")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button("SpeedItem9")->isEnabled(), 1000);
}

void TestMainWindow::restoreNeverEnablesAnUnavailableCommand()
{
    // Cut is available, Copy is made unavailable.
    m_form->SetCommandAvailable(QStringLiteral("SpeedItem8"), false);
    // Makes sure that Cut was on beforehand; without this its return after the restore would prove
    // little.
    QVERIFY(button("SpeedItem7")->isEnabled());

    // The notice is given directly, without minimizing a real window, so the effect is there as
    // soon as the call returns and no event has to be waited for.
    m_form->DocumentMinimizedChanged(true);
    QVERIFY(!button("SpeedItem7")->isEnabled());
    QVERIFY(!button("SpeedItem8")->isEnabled());

    m_form->DocumentMinimizedChanged(false);
    QVERIFY(button("SpeedItem7")->isEnabled());
    // Restoring gives each button back what its own command allows. Simply enabling all of them
    // would pass the check for Cut and fail here for Copy.
    QVERIFY(!button("SpeedItem8")->isEnabled());
    // Buttons that do not follow the document window are left alone.
    QVERIFY(button("SpeedItem1")->isEnabled());
    QVERIFY(button("SpeedItem2")->isEnabled());
}

void TestMainWindow::newProjectCommands_data()
{
    // The same kinds come twice, from the File menu with the ending 1 and from the toolbar's
    // drop-down with the ending 2, and both have to build the same table.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("firstHeader");
    // The column count includes column 0, so a table of 6 runs from column 0 to column 5. The
    // header expected here is the one in column 1.
    QTest::newRow("CDIndex1") << "CDIndex1" << 6 << "CD";
    QTest::newRow("MusicCDIndex1") << "MusicCDIndex1" << 7 << "Track";
    QTest::newRow("ZipIndex1") << "ZipIndex1" << 6 << "Zip Disk";
    QTest::newRow("FileIndex1") << "FileIndex1" << 6 << "Disk";
    QTest::newRow("VideoIndex1") << "VideoIndex1" << 5 << "Tape";
    QTest::newRow("CassetteTapes1") << "CassetteTapes1" << 7 << "Index";
    QTest::newRow("CDIndex2") << "CDIndex2" << 6 << "CD";
    QTest::newRow("MusicCDIndex2") << "MusicCDIndex2" << 7 << "Track";
    QTest::newRow("ZipIndex2") << "ZipIndex2" << 6 << "Zip Disk";
    QTest::newRow("FileIndex2") << "FileIndex2" << 6 << "Disk";
    QTest::newRow("VideoIndex2") << "VideoIndex2" << 5 << "Tape";
    QTest::newRow("CassetteTapes2") << "CassetteTapes2" << 7 << "Index";
}

void TestMainWindow::newProjectCommands()
{
    QFETCH(QString, item);
    QFETCH(int, columns);
    QFETCH(QString, firstHeader);
    // This reference is taken before the command and read after it, so the test relies on the
    // project refilling the same table object and not putting another one in its place.
    Table& table = m_form->project().table();
    // Start from a different kind, so that the command visibly changes it.
    if (item.startsWith(QLatin1String("Video")))
        action("MusicCDIndex1")->trigger();
    else
        action("VideoIndex1")->trigger();
    // A leftover that the new project has to clear away, as the check of the empty cell below
    // shows.
    table.setCell(1, 1, QStringLiteral("old"));

    m_form->findChild<QAction*>(item)->trigger();
    QCOMPARE(table.columnCount(), columns);
    QCOMPARE(table.cell(1, 0), firstHeader);
    // The header row and one empty row to type into.
    QCOMPARE(table.rowCount(), 2);
    QVERIFY(table.cell(1, 1).isEmpty());
    QCOMPARE(m_form->StatusText(), QStringLiteral("New Project"));
}

void TestMainWindow::menuOpeningLeavesWhatIsMode_data()
{
    QTest::addColumn<QString>("menu");
    for (const char* name : {"File1", "Edit1", "Div1", "Tools1", "Help1"})
        QTest::newRow(name) << name;
}

void TestMainWindow::menuOpeningLeavesWhatIsMode()
{
    QFETCH(QString, menu);
    m_form->EnterWhatIsMode();
    // The mode is left on this signal, so emitting it is enough. Opening the menu for real would
    // add a popup that the test then had to close.
    emit m_form->findChild<QMenu*>(menu)->aboutToShow();
    QVERIFY(!m_form->WhatIsMode());
}

void TestMainWindow::quickFindClickLeavesWhatIsMode()
{
    m_form->EnterWhatIsMode();
    // The click goes to the box itself, since it is the box that has to notice it.
    QTest::mouseClick(child<QLineEdit>("Edit2"), Qt::LeftButton);
    QVERIFY(!m_form->WhatIsMode());
}

void TestMainWindow::tableClickAndKeyLeaveWhatIsMode()
{
    StringGrid* grid = m_form->Form2->StringGrid1;
    // Model row 0 is the first row below the headers. visualRect() answers in the coordinates of
    // the viewport, which is why the click is sent to the viewport and not to the grid.
    const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
    m_form->EnterWhatIsMode();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QVERIFY(!m_form->WhatIsMode());

    m_form->EnterWhatIsMode();
    QTest::keyClick(grid, 'q'); // opens the editor with the typed character
    QVERIFY(!m_form->WhatIsMode());
    // The mode is entered again with the editor open. Key presses now go to the editor and no
    // longer to the grid, so leaving the mode has to work from there as well.
    m_form->EnterWhatIsMode();
    auto* editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, 'r'); // typed into the open editor
    QVERIFY(!m_form->WhatIsMode());
}

// Text typed into a cell whose editor is still open is unsaved work: every
// command that would drop the table asks first, and the text is in the table.
void TestMainWindow::openEditorCountsAsUnsaved_data()
{
    // The command is the object name of an action; an empty one means closing the window itself,
    // which must ask the same question as Quit1.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    const QString quit = "Project unsaved, are you sure you want to quit?";
    const QString discard = "Project unsaved, are you sure?";
    QTest::newRow("File > Quit") << "Quit1" << quit;
    QTest::newRow("closing the window") << QString() << quit;
    QTest::newRow("New Project") << "CDIndex1" << discard;
    QTest::newRow("Open Project") << "OpenProject1" << discard;
    QTest::newRow("Import from CSV") << "CsvImport1" << discard;
}

void TestMainWindow::openEditorCountsAsUnsaved()
{
    QFETCH(QString, command);
    QFETCH(QString, question);
    StringGrid* grid = m_form->Form2->StringGrid1;
    // A clean start matters: had the project already been modified, the question would come up
    // without the open editor.
    QVERIFY(!m_form->project().isModified());
    // Drops what was asked earlier, so the first entry belongs to the command under test.
    m_questions.asked.clear();
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, 't'); // opens the editor with the typed character
    auto* editor = grid->findChild<QLineEdit*>();
    // The editor must still be open when the command runs. If it had closed, its text would be in
    // the table already and the test would show nothing.
    QVERIFY(editor && editor->isVisible());
    QTest::keyClick(editor, 'x');

    // The answer is queued before the command, since the question is asked and answered while
    // trigger() or close() is still running. No makes the command give up, so the window and its
    // table remain.
    m_questions.confirmAnswers.enqueue(Questions::Answer::No);
    if (command.isEmpty())
        m_form->close();
    else
        action(command.toLatin1().constData())->trigger();

    // value(0) gives an empty string when nothing was asked, so a missing question shows up as a
    // failed comparison and not as an access past the end of the list.
    QCOMPARE(m_questions.asked.value(0), question);
    QVERIFY(m_form->isVisible());
    // The first key opened the editor with t and the second added x. The text has to reach the
    // table even though the command was refused.
    QCOMPARE(m_form->project().table().cell(1, 1), QString("tx"));
    QVERIFY(m_form->project().isModified());
}

void TestMainWindow::readMusicCdShowsItsWindowModally()
{
    // The dialog exists from the start as a child of the main window; the command only shows it.
    auto* window = m_form->findChild<QDialog*>(QStringLiteral("ReadMusicCD"));
    QVERIFY(window);
    bool shownModally = false;
    // A modal dialog keeps trigger() from returning until it is closed. The zero timer fires
    // inside the dialog's own event loop, notes whether the dialog is the active modal window, and
    // then closes it through Button2.
    const auto closeOnceShown = [&] {
        QTimer::singleShot(0, window, [&] {
            shownModally = QApplication::activeModalWidget() == window;
            window->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
    };
    // The timer has to be set before the trigger, because the lines after the trigger do not run
    // until the dialog is gone.
    closeOnceShown();
    action("ReadMCD")->trigger();
    QVERIFY(shownModally);
    QVERIFY(!window->isVisible());

    // In What Is? mode the button only leaves the mode.
    shownModally = false;
    closeOnceShown();
    m_form->EnterWhatIsMode();
    button("SpeedItem19")->click();
    QVERIFY(!m_form->WhatIsMode());
    // No dialog opens this time, so nothing has run the timer yet. This call lets it fire, and it
    // has to find no modal window; without the call the check below would hold whatever happened.
    QCoreApplication::processEvents();
    QVERIFY(!shownModally);
}

void TestMainWindow::contextMenuItems()
{
    QMenu* context = m_form->Form2->RxPopupMenu2;
    QStringList names, captions;
    for (QAction* item : context->actions()) {
        names << (item->isSeparator() ? "-" : item->objectName());
        // A separator adds an entry here as well, so captions and names keep the same indexes:
        // entry 6 is RenameColumn1 because the two separators are counted.
        captions << item->text();
        QVERIFY(item->isSeparator() || item->isEnabled());
    }
    QCOMPARE(names, (QStringList{"InsertRow2", "InsertColumn2", "-", "DeleteRow2", "DeleteColumn1",
                                 "-", "RenameColumn1"}));
    QCOMPARE(captions[0], QString("Insert Row"));
    QCOMPARE(captions[6], QString("Rename Column"));
    QCOMPARE(m_form->Form2->objectName(), QString("Form2"));
    QCOMPARE(m_form->Form2->StringGrid1->objectName(), QString("StringGrid1"));
}

void TestMainWindow::contextMenuCaptionsTranslated()
{
    // Takes down the windows from init(), whose captions were set without the translation.
    m_form.reset();
    // The form is built by hand and not through CreateWindows(), which would make the document
    // window before the translation could be put in place.
    auto* form = new TForm1;
    m_form.reset(form);
    GermanTranslation german(
        form->texts(), "Insert Row=Zeile einf\xc3\xbcgen\r\nRename Column=Spalte umbenennen\r\n");
    // The document window comes after the translation, because its menu must carry the German
    // captions without being told to change them. The bytes c3 bc in the text above are the UTF-8
    // form of the letter ü.
    auto* form2 = new TForm2(form->project());
    form->AttachDocumentWindow(form2);
    QMenu* context = form2->RxPopupMenu2;
    QCOMPARE(context->findChild<QAction*>("InsertRow2")->text(), QString("Zeile einfügen"));
    QCOMPARE(context->findChild<QAction*>("RenameColumn1")->text(), QString("Spalte umbenennen"));
    QCOMPARE(context->findChild<QAction*>("DeleteRow2")->text(),
             QString("Delete Row")); // a missing key reads in English
}

// Every name the window is built from belongs to a row of the command
// table, and every row's items exist under their names.
void TestMainWindow::everyCommandNameIsKnown()
{
    for (const CommandRow& row : CommandTable()) {
        // A row need not have all three names; one that is absent is null and is passed over.
        for (const char* name : {row.menuItem, row.toolButton, row.dropDownItem}) {
            if (!name)
                continue;
            QVERIFY2(FindCommand(name), name);
            // The kind of object behind a name differs: a menu line is an action, a toolbar entry
            // a button, and New1 a menu. Finding any one of them is enough.
            const bool found = m_form->findChild<QAction*>(name) ||
                               m_form->findChild<QToolButton*>(name) ||
                               m_form->findChild<QMenu*>(name);
            QVERIFY2(found, name);
        }
        if (row.menu)
            QVERIFY2(m_form->findChild<QMenu*>(row.menu), row.menu);
    }
    // The counterpart to the loop: a lookup that answered every name with some row would pass
    // everything above and fail here.
    QVERIFY(!FindCommand("NoSuchItem1"));
}

// Creates the application object that widgets need and runs the tests. The class is declared in
// this source file, so its generated moc code has to be included below or the program would not
// link.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
