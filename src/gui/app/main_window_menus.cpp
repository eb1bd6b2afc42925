// The main window's menu bar: the tree of menus and items with their names,
// captions, shortcuts and pictures.
#include "gui/app/banner_menu.h"
#include "gui/app/icon_set.h"
#include "gui/app/main_window.h"

#include <QAction>
#include <QMenuBar>

#include <initializer_list>

namespace {

// The code below tests for this value before each icon lookup, so it never reaches
// IconForImageIndex.
constexpr int kNoIcon = -1;

// One line of a drop-down menu: an item, a separator or a submenu.
struct MenuLine
{
    // A pointer to member, not to an object: it says which field of the window receives the new
    // action. A table line can therefore be written before the action exists, and fillMenu applies
    // it to the form it is given.
    QAction* TForm1::*item = nullptr;
    // When set, fillMenu builds a submenu and looks at neither `item` nor `shortcut`.
    BannerMenu* TForm1::*submenu = nullptr;
    const char* name = nullptr; // nullptr: a separator
    const char* caption = nullptr;
    // Null leaves the action without a key.
    const char* shortcut = nullptr;
    int icon = kNoIcon;
};

// The braces fill MenuLine by position. Name, caption and shortcut share one type, so reordering
// those fields would still compile and mix up the texts. For Quit1 only three arguments are given,
// which leaves the shortcut null and the icon at -1.
MenuLine item(QAction* TForm1::*member, const char* name, const char* caption,
              const char* shortcut = nullptr, int icon = kNoIcon)
{
    return MenuLine{member, nullptr, name, caption, shortcut, icon};
}

MenuLine submenu(BannerMenu* TForm1::*member, const char* name, const char* caption,
                 int icon = kNoIcon)
{
    return MenuLine{nullptr, member, name, caption, nullptr, icon};
}

// Every field keeps its default, and the null name is what marks the line.
MenuLine separator()
{
    return MenuLine{};
}

// The owner becomes the Qt parent and deletes the action with itself. Adding an action to a menu
// does not transfer ownership, so the parent is needed.
QAction* makeAction(QWidget* owner, const char* name, const char* caption, const char* shortcut,
                    int icon)
{
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    // The key text is parsed at run time, so a misspelt key compiles without complaint but gives
    // no working shortcut.
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    if (icon != kNoIcon)
        action->setIcon(IconForImageIndex(icon));
    return action;
}

// As with actions, the parent owns the menu, because QMenu::addMenu and QMenuBar::addMenu leave
// ownership alone. The menu starts empty.
BannerMenu* makeMenu(QWidget* owner, const char* name, const char* caption)
{
    auto* menu = new BannerMenu(QString::fromUtf8(caption), owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// Fills `menu` with `lines`, creating the items and submenus into the members
// named by each line. Submenus are filled by the caller afterwards.
static void fillMenu(TForm1& form, QMenu* menu, std::initializer_list<MenuLine> lines)
{
    for (const MenuLine& line : lines) {
        // This test has to come first. A separator has both member pointers null, so in the last
        // branch it would write through a null member pointer.
        if (!line.name) {
            menu->addSeparator();
        } else if (line.submenu) {
            BannerMenu* sub = makeMenu(&form, line.name, line.caption);
            // A submenu's picture belongs to its menuAction, the entry that stands for it in the
            // parent menu.
            if (line.icon != kNoIcon)
                sub->menuAction()->setIcon(IconForImageIndex(line.icon));
            menu->addMenu(sub);
            // The dot binds tighter than `.*`, so this reads as form.*(line.submenu). For the New1
            // line it sets form.New1, which the caller needs before it can fill that submenu.
            form.*line.submenu = sub;
        } else {
            QAction* action = makeAction(&form, line.name, line.caption, line.shortcut, line.icon);
            menu->addAction(action);
            form.*line.item = action;
        }
    }
}

// Each top-level menu is created, filled and only then put on the bar. Run this once: a second
// call would overwrite the members with new objects and add five more menus beside the first ones.
void TForm1::createMenus()
{
    File1 = makeMenu(this, "File1", "File");
    // RecentFiles1 gets no lines here, since RecentChanged clears and rebuilds the menu of that
    // name from the recent-files list.
    fillMenu(*this, File1,
             {submenu(&TForm1::New1, "New1", "New Project", ImageIndex::NewProject),
              item(&TForm1::OpenProject1, "OpenProject1", "Open Project", "Ctrl+O",
                   ImageIndex::OpenProject),
              separator(),
              item(&TForm1::SaveProject1, "SaveProject1", "Save Project", "Ctrl+S",
                   ImageIndex::SaveProject),
              item(&TForm1::SaveProjectAs1, "SaveProjectAs1", "Save Project As", nullptr,
                   ImageIndex::SaveProjectAs),
              separator(),
              submenu(&TForm1::ImportProjectFrom1, "ImportProjectFrom1", "Import Project From"),
              submenu(&TForm1::ExportProjectTo1, "ExportProjectTo1", "Export Project To"),
              separator(),
              item(&TForm1::Wizard1, "Wizard1", "Project Wizard", nullptr, ImageIndex::Wizard),
              separator(), item(&TForm1::PrintOptions1, "PrintOptions1", "Print Options"),
              item(&TForm1::PrintProject1, "PrintProject1", "Print Project", "Ctrl+P",
                   ImageIndex::PrintProject),
              item(&TForm1::PrintSetup1, "PrintSetup1", "Printer Setup"), separator(),
              submenu(&TForm1::RecentFiles1, "RecentFiles1", "Recent Files"), separator(),
              item(&TForm1::Quit1, "Quit1", "Quit")});
    // New1, ImportProjectFrom1 and ExportProjectTo1 are set by the File fill above, so these three
    // fills must stay after it.
    fillMenu(*this, New1,
             {item(&TForm1::CDIndex1, "CDIndex1", "Software CD"),
              item(&TForm1::MusicCDIndex1, "MusicCDIndex1", "Music CD"),
              item(&TForm1::ZipIndex1, "ZipIndex1", "Zip Disk"),
              item(&TForm1::FileIndex1, "FileIndex1", "Other Disks"),
              item(&TForm1::VideoIndex1, "VideoIndex1", "Video Tapes"),
              item(&TForm1::CassetteTapes1, "CassetteTapes1", "Cassette Tapes"),
              item(&TForm1::CustomIndex1, "CustomIndex1", "Custom Project")});
    fillMenu(*this, ImportProjectFrom1, {item(&TForm1::Excel1, "Excel1", "Excel")});
    fillMenu(*this, ExportProjectTo1,
             {item(&TForm1::TextFile1, "TextFile1", "Text File"),
              item(&TForm1::ExcelFile1, "ExcelFile1", "Excel File"),
              item(&TForm1::HTMLFile1, "HTMLFile1", "HTML File")});

    Edit1 = makeMenu(this, "Edit1", "Edit");
    // The icon follows the shortcut in the argument list, so an item with a picture but no key,
    // such as Font1, has to pass nullptr for the key.
    fillMenu(*this, Edit1,
             {item(&TForm1::Cut1, "Cut1", "Cut", "Ctrl+X", ImageIndex::Cut),
              item(&TForm1::Copy1, "Copy1", "Copy", "Ctrl+C", ImageIndex::Copy),
              item(&TForm1::Paste1, "Paste1", "Paste", "Ctrl+V", ImageIndex::Paste), separator(),
              item(&TForm1::Font1, "Font1", "Font", nullptr, ImageIndex::Font), separator(),
              item(&TForm1::SelectMultipleCells1, "SelectMultipleCells1", "Select Multiple Cells"),
              separator(), item(&TForm1::RenameColumn1, "RenameColumn1", "Rename Column"),
              separator(), item(&TForm1::Find1, "Find1", "Find", "Ctrl+F", ImageIndex::Find),
              item(&TForm1::FindNext1, "FindNext1", "Find Next", "F3", ImageIndex::FindNext),
              separator(),
              item(&TForm1::SortAscending1, "SortAscending1", "Sort Ascending", nullptr,
                   ImageIndex::SortAscending),
              item(&TForm1::SortDescending1, "SortDescending1", "Sort Descending", nullptr,
                   ImageIndex::SortDescending)});

    // Names and captions part ways here: Div1 shows as "Insert" and DeleteLastColumn1 as "Delete
    // Column". The handlers and members follow the names, so a caption can change without touching
    // them.
    Div1 = makeMenu(this, "Div1", "Insert");
    fillMenu(*this, Div1,
             {item(&TForm1::InsertRow1, "InsertRow1", "Insert Row"),
              item(&TForm1::InsertColumn1, "InsertColumn1", "Insert Column"), separator(),
              item(&TForm1::DeleteRow1, "DeleteRow1", "Delete Row"),
              item(&TForm1::DeleteLastColumn1, "DeleteLastColumn1", "Delete Column")});

    Tools1 = makeMenu(this, "Tools1", "Tools");
    fillMenu(*this, Tools1,
             {item(&TForm1::ReadDisk1, "ReadDisk1", "Read Disk", nullptr, ImageIndex::ReadDisk),
              item(&TForm1::ReadMCD, "ReadMCD", "Read Music CD", nullptr, ImageIndex::ReadMusicCD),
              separator(),
              item(&TForm1::SetOptions1, "SetOptions1", "Set Options", nullptr,
                   ImageIndex::SetOptions)});

    Help1 = makeMenu(this, "Help1", "Help");
    fillMenu(
        *this, Help1,
        {item(&TForm1::HelpTopics1, "HelpTopics1", "Help Topics", "F1", ImageIndex::HelpTopics),
         item(&TForm1::TipOfDay1, "TipOfDay1", "Tip Of Day", nullptr, ImageIndex::TipOfDay),
         item(&TForm1::WhatIs1, "WhatIs1", "What Is?", nullptr, ImageIndex::WhatIs), separator(),
         item(&TForm1::Visithomepage1, "Visithomepage1", "Visit Homepage", nullptr,
              ImageIndex::VisitHomepage),
         separator(), item(&TForm1::About1, "About1", "About")});

    // The list order is the order on the bar from left to right. Submenus are left out because
    // they already hang in the File menu.
    for (QMenu* menu :
         {static_cast<QMenu*>(File1), static_cast<QMenu*>(Edit1), static_cast<QMenu*>(Div1),
          static_cast<QMenu*>(Tools1), static_cast<QMenu*>(Help1)})
        menuBar()->addMenu(menu);
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    // Opening a menu of the menu bar, by mouse or keyboard, leaves What Is? mode.
    connect(File1, &QMenu::aboutToShow, this, &TForm1::File1Click);
    connect(Edit1, &QMenu::aboutToShow, this, &TForm1::Edit1Click);
    connect(Div1, &QMenu::aboutToShow, this, &TForm1::Div1Click);
    connect(Tools1, &QMenu::aboutToShow, this, &TForm1::Tools1Click);
    // aboutToShow fires just before the menu appears, so the handler has run by the time an item
    // can be chosen. A shortcut such as F1 triggers its action without opening the menu, and so
    // does not pass through these handlers.
    connect(Help1, &QMenu::aboutToShow, this, &TForm1::Help1Click);
}
