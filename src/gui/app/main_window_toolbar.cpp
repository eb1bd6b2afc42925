// The main window's toolbar SpeedBar1: thirteen groups of flat buttons with
// the Quick Find box at the right end.
#include "gui/app/banner_menu.h"
#include "gui/app/icon_set.h"
#include "gui/app/main_window.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include <initializer_list>

namespace {

constexpr QSize kButtonSize(24, 23);
constexpr int kToolbarMargin = 4;
constexpr int kQuickFindWidth = 121;

// One button as data. The pointer to member names the TForm1 field that receives the button, so a
// single loop can fill all the separate fields.
struct ButtonLine
{
    QToolButton* TForm1::*member;
    const char* name;
    const char* caption;
    int icon;
};

using Group = std::initializer_list<ButtonLine>;

QToolButton* makeButton(QWidget* owner, const ButtonLine& line)
{
    auto* button = new QToolButton(owner);
    button->setObjectName(QString::fromLatin1(line.name));
    const QString caption = QString::fromUtf8(line.caption);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(IconForImageIndex(line.icon));
    button->setIconSize(QSize(16, 16));
    // The text stays off the button, so the user sees the caption only as the tooltip.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFixedSize(kButtonSize);
    // A click leaves the keyboard focus where it was, so the user can go on working there after a
    // command.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Needs the File menu to exist already, because the drop-down below copies its captions from New1.
// The buttons come before the drop-down, which is attached to SpeedItem1.
void TForm1::createToolbar()
{
    SpeedBar1 = new QToolBar(this);
    SpeedBar1->setObjectName(QStringLiteral("SpeedBar1"));
    SpeedBar1->setMovable(false);
    SpeedBar1->setFloatable(false);
    SpeedBar1->setIconSize(QSize(16, 16));
    SpeedBar1->setContentsMargins(kToolbarMargin, kToolbarMargin, kToolbarMargin, kToolbarMargin);
    // PreventContextMenu stops a right click here instead of passing it to the main window, whose
    // standard menu would let the user hide the toolbar.
    SpeedBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, SpeedBar1);

    // Each inner list is one group, from left to right. Twelve stand here, and the Quick Find box
    // makes the thirteenth.
    const std::initializer_list<Group> groups{
        {{&TForm1::SpeedItem1, "SpeedItem1", "New Project", ImageIndex::NewProject},
         {&TForm1::SpeedItem2, "SpeedItem2", "Open Project", ImageIndex::OpenProject}},
        {{&TForm1::SpeedItem3, "SpeedItem3", "Save Project", ImageIndex::SaveProject},
         {&TForm1::SpeedItem4, "SpeedItem4", "Save Project As", ImageIndex::SaveProjectAs}},
        {{&TForm1::SpeedItem18, "SpeedItem18", "Wizard", ImageIndex::Wizard}},
        {{&TForm1::SpeedItem6, "SpeedItem6", "Print Project", ImageIndex::PrintProject}},
        {{&TForm1::SpeedItem7, "SpeedItem7", "Cut", ImageIndex::Cut},
         {&TForm1::SpeedItem8, "SpeedItem8", "Copy", ImageIndex::Copy},
         {&TForm1::SpeedItem9, "SpeedItem9", "Paste", ImageIndex::Paste}},
        {{&TForm1::SpeedItem20, "SpeedItem20", "Select Font", ImageIndex::Font}},
        {{&TForm1::SpeedItem11, "SpeedItem11", "Find", ImageIndex::Find},
         {&TForm1::SpeedItem10, "SpeedItem10", "Find Next", ImageIndex::FindNext}},
        {{&TForm1::SpeedItem12, "SpeedItem12", "Sort Ascending", ImageIndex::SortAscending},
         {&TForm1::SpeedItem13, "SpeedItem13", "Sord Descending", ImageIndex::SortDescending}},
        {{&TForm1::SpeedItem14, "SpeedItem14", "Read Disk", ImageIndex::ReadDisk},
         {&TForm1::SpeedItem19, "SpeedItem19", "Read Music CD", ImageIndex::ReadMusicCD}},
        {{&TForm1::SpeedItem15, "SpeedItem15", "Set Properties", ImageIndex::SetOptions}},
        {{&TForm1::SpeedItem16, "SpeedItem16", "Visit Homepage", ImageIndex::VisitHomepage}},
        {{&TForm1::SpeedItem17, "SpeedItem17", "What Is?", ImageIndex::WhatIs}},
    };
    for (const Group& group : groups) {
        for (const ButtonLine& line : group) {
            QToolButton* button = makeButton(SpeedBar1, line);
            SpeedBar1->addWidget(button);
            // Writes the new button into the field its line names: the line of SpeedItem7 sets
            // this->SpeedItem7.
            this->*line.member = button;
        }
        // This runs after the last group as well, which sets the Quick Find box apart from "What
        // Is?".
        SpeedBar1->addSeparator();
    }

    // The last group: the Quick Find box.
    Edit2 = new QLineEdit(QStringLiteral("QuickFind"), SpeedBar1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("Quick Find (Press F3 For Next Match)"));
    Edit2->setFixedWidth(kQuickFindWidth);
    // QLineEdit has no clicked signal, so the window watches the box's events in eventFilter.
    Edit2->installEventFilter(this);
    SpeedBar1->addWidget(Edit2);

    NewProjectDropDown = new BannerMenu(QString(), this);
    NewProjectDropDown->setObjectName(QStringLiteral("NewProjectDropDown"));
    // The order must match New1's actions, since name and caption are paired by position alone:
    // CDIndex2 takes caption 0, MusicCDIndex2 caption 1, and so on to CustomIndex2 with caption 6.
    // New1 therefore needs at least seven actions, and a separator among them would count as one.
    const std::initializer_list<std::pair<QAction * TForm1::*, const char*>> kinds{
        {&TForm1::CDIndex2, "CDIndex2"},         {&TForm1::MusicCDIndex2, "MusicCDIndex2"},
        {&TForm1::ZipIndex2, "ZipIndex2"},       {&TForm1::FileIndex2, "FileIndex2"},
        {&TForm1::VideoIndex2, "VideoIndex2"},   {&TForm1::CassetteTapes2, "CassetteTapes2"},
        {&TForm1::CustomIndex2, "CustomIndex2"},
    };
    // The drop-down offers the captions of File > New Project, in order.
    const QList<QAction*> fileKinds = New1->actions();
    int index = 0;
    for (const auto& [member, name] : kinds) {
        // These are actions of their own, not the File menu's. The caption is copied once, so a
        // later change to the menu's text does not reach the drop-down by itself.
        auto* action = new QAction(fileKinds.at(index++)->text(), this);
        action->setObjectName(QString::fromLatin1(name));
        NewProjectDropDown->addAction(action);
        this->*member = action;
    }
    SpeedItem1->setMenu(NewProjectDropDown);
    // With InstantPopup a press opens the menu at once and the button triggers no action of its
    // own; the choice is made in the drop-down.
    SpeedItem1->setPopupMode(QToolButton::InstantPopup);
    // No drop-down arrow mark on the button.
    SpeedItem1->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button counts. Focus that arrives by keyboard does not come through here.
    if (watched == Edit2 && event->type() == QEvent::MouseButtonPress)
        Edit2Click();
    // The press is passed on rather than swallowed, so the box still places its text cursor after
    // Edit2Click.
    return QMainWindow::eventFilter(watched, event);
}
