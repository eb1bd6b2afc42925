// Builds the main window's menus, toolbar, New Project drop-down and the
// table's context menu from the command table, with their connections and
// availability.
#include "gui/app/banner_menu.h"
#include "gui/app/command_table.h"
#include "gui/app/main_window.h"
#include "gui/app/quellary_application.h"
#include "gui/common/icon_set.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr QSize kButtonSize(24, 23);
constexpr int kToolbarMargin = 4;
constexpr int kQuickFindWidth = 121;

// A null pointer gives a null string, so makeButton can pass on a row without an icon and get a
// null icon back.
QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

// The shortcut and icon may be null. A shortcut text can hold several sequences separated by
// semicolons, which listFromString splits. The object name matters beyond Qt: callers use it as
// the key in their maps.
QAction* makeAction(QObject* owner, const char* name, const char* caption, const char* shortcut,
                    const char* icon)
{
    auto* action = new QAction(text(caption), owner);
    action->setObjectName(text(name));
    if (shortcut)
        action->setShortcuts(QKeySequence::listFromString(text(shortcut)));
    if (icon)
        action->setIcon(NamedIcon(text(icon)));
    return action;
}

QToolButton* makeButton(QWidget* owner, const CommandRow& row)
{
    auto* button = new QToolButton(owner);
    button->setObjectName(text(row.toolButton));
    const QString caption = text(row.toolCaption ? row.toolCaption : row.caption);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(NamedIcon(text(row.icon)));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFixedSize(kButtonSize);
    // A click leaves the keyboard focus where it was, for example in the table.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The rows that have the given item, ordered by their slot.
std::vector<const CommandRow*> rowsBySlot(const char* CommandRow::*item, int CommandRow::*slot)
{
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : CommandTable())
        if (row.*item)
            rows.push_back(&row);
    // Rows with equal slots keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [slot](const CommandRow* a, const CommandRow* b) {
        return a->*slot < b->*slot;
    });
    return rows;
}

} // namespace

// One pass through the table builds everything, so a submenu's row must stand above the rows that
// name it as their menu: the parent is looked up in m_menus, which holds just the menus made so
// far. A submenu row without a parent goes into the menu bar; an ordinary item must have a parent.
void TForm1::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    for (const CommandRow& row : CommandTable()) {
        QMenu* parentMenu = row.menu ? m_menus.value(text(row.menu)) : nullptr;
        Q_ASSERT_X(!row.menu || parentMenu, "TForm1::buildMenus", row.menu);
        if (parentMenu && row.separatorBefore)
            parentMenu->addSeparator();
        if (row.kind == CommandRow::Kind::Submenu) {
            auto* menu = new BannerMenu(text(row.caption), this);
            menu->setObjectName(text(row.menuItem));
            if (row.icon)
                menu->menuAction()->setIcon(NamedIcon(text(row.icon)));
            m_menus.insert(menu->objectName(), menu);
            if (parentMenu) {
                parentMenu->addMenu(menu);
                // Only nested menus are entered here. applyAvailability therefore finds no action
                // for a menu of the menu bar and leaves it as it is.
                m_actions.insert(menu->objectName(), menu->menuAction());
            } else {
                menuBar()->addMenu(menu);
            }
            // Opening a menu of the menu bar, by mouse or keyboard, runs its handler.
            if (row.handler)
                connectItem(menu, &QMenu::aboutToShow, row.handler);
            registerAvailability(row);
            continue;
        }
        QAction* action = makeAction(this, row.menuItem, row.caption, row.shortcut, row.icon);
        parentMenu->addAction(action);
        m_actions.insert(action->objectName(), action);
        connectItem(action, row.handler);
        registerAvailability(row);
    }
}

void TForm1::buildToolbar()
{
    m_speedBar = new QToolBar(this);
    m_speedBar->setObjectName(QStringLiteral("SpeedBar1"));
    m_speedBar->setMovable(false);
    m_speedBar->setFloatable(false);
    m_speedBar->setIconSize(QSize(16, 16));
    m_speedBar->setContentsMargins(kToolbarMargin, kToolbarMargin, kToolbarMargin, kToolbarMargin);
    // Without this a right click would bring up QMainWindow's own menu, where the user could hide
    // the toolbar.
    m_speedBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, m_speedBar);

    int group = -1;
    for (const CommandRow* row : rowsBySlot(&CommandRow::toolButton, &CommandRow::toolSlot)) {
        // The slot divided by ten is the group. Slots 12 and 15 both give 1 and stand together; 21
        // gives 2 and gets a separator before it. The starting value -1 keeps a separator from the
        // front.
        if (group >= 0 && row->toolSlot / 10 != group)
            m_speedBar->addSeparator();
        group = row->toolSlot / 10;
        QToolButton* button = makeButton(m_speedBar, *row);
        m_speedBar->addWidget(button);
        m_buttons.insert(button->objectName(), button);
        // Every button first looks whether What Is? mode is on.
        const auto handler = row->toolHandler ? row->toolHandler : row->handler;
        connect(button, &QToolButton::clicked, this, [this, handler, name = button->objectName()] {
            // The help mode is asked first, so even a button without a handler can show its topic.
            // When the topic was shown the command does not run.
            if (!ExplainInWhatIsMode(name) && handler)
                RunReportingErrors([this, handler] { (this->*handler)(); });
        });
    }
    m_speedBar->addSeparator();

    // The last group: the Quick Find box.
    m_quickFind = new QLineEdit(QStringLiteral("QuickFind"), m_speedBar);
    m_quickFind->setObjectName(QStringLiteral("Edit2"));
    m_quickFind->setToolTip(QStringLiteral("Quick Find (Press F3 For Next Match)"));
    m_quickFind->setFixedWidth(kQuickFindWidth);
    // The box's Enter key and mouse presses reach this window through eventFilter.
    m_quickFind->installEventFilter(this);
    m_speedBar->addWidget(m_quickFind);
}

// Must run after buildToolbar, because it hangs the menu on a button found in m_buttons. Its items
// share m_actions with the menu items, so each needs a name of its own.
void TForm1::buildNewProjectDropDown()
{
    m_newProjectDropDown = new BannerMenu(QString(), this);
    m_newProjectDropDown->setObjectName(QStringLiteral("NewProjectDropDown"));
    for (const CommandRow& row : CommandTable()) {
        if (!row.dropDownItem)
            continue;
        // No shortcut is passed: the row's menu item already carries it, and Qt runs neither of
        // two enabled actions that claim the same key in one window.
        QAction* action = makeAction(this, row.dropDownItem, row.caption, nullptr, nullptr);
        m_newProjectDropDown->addAction(action);
        m_actions.insert(action->objectName(), action);
        connectItem(action, row.handler);
    }
    QToolButton* newProject = m_buttons.value(QStringLiteral("SpeedItem1"));
    Q_ASSERT(newProject);
    newProject->setMenu(m_newProjectDropDown);
    newProject->setPopupMode(QToolButton::InstantPopup);
    // No drop-down arrow mark on the button.
    newProject->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
}

// The actions belong to the context menu and are kept in their own map. Groups follow the tens of
// contextSlot, as in the toolbar.
void TForm1::buildContextMenu(QMenu* contextMenu)
{
    int group = -1;
    for (const CommandRow* row : rowsBySlot(&CommandRow::contextItem, &CommandRow::contextSlot)) {
        if (group >= 0 && row->contextSlot / 10 != group)
            contextMenu->addSeparator();
        group = row->contextSlot / 10;
        QAction* action = makeAction(contextMenu, row->contextItem, row->caption, nullptr, nullptr);
        action->setText(m_texts.LookupText(action->text()));
        contextMenu->addAction(action);
        m_contextActions.insert(action->objectName(), action);
        // A row can give its context item a separate handler, as InsertRow2Click differs from
        // InsertRow1Click in the EntryPoint it passes on. Otherwise the menu's handler serves
        // both.
        connectItem(action, row->contextHandler ? row->contextHandler : row->handler);
        // The name was registered with the menus and its state may have changed since, so the new
        // action takes the current one.
        applyAvailability(action->objectName());
    }
}

// The lambda takes no arguments, so a signal's own, such as the checked flag of triggered, are
// dropped. With this window as the context object, the connection ends when the window does.
template <typename Sender, typename Signal>
void TForm1::connectItem(Sender* sender, Signal signal, void (TForm1::*handler)())
{
    connect(sender, signal, this,
            [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); });
}

void TForm1::connectItem(QAction* item, void (TForm1::*handler)())
{
    if (handler)
        connectItem(item, &QAction::triggered, handler);
}

// Works on names alone, so buildMenus can register buttons and context items that do not exist
// yet. The comparisons are between pointers of the same row and tell which item the loop is at:
// the document rule goes to the toolbar button, the clipboard rule to the menu item and button,
// the undo and redo rules to every item of the row.
void TForm1::registerAvailability(const CommandRow& row)
{
    for (const char* name : {row.menuItem, row.toolButton, row.dropDownItem, row.contextItem}) {
        if (!name)
            continue;
        m_availability.setAvailable(text(name), true);
        if (row.followsDocument && name == row.toolButton)
            m_availability.setFollowsDocument(text(name));
        if (row.needsClipboardText && (name == row.menuItem || name == row.toolButton))
            m_availability.setNeedsClipboardText(text(name));
        if (row.needsUndoStep)
            m_availability.setNeedsUndoStep(text(name));
        if (row.needsRedoStep)
            m_availability.setNeedsRedoStep(text(name));
    }
}

// A name missing from a map yields null and is skipped, so names can be applied before their
// widgets are built.
void TForm1::applyAvailability(const QString& name)
{
    const bool enabled = m_availability.isEnabled(name);
    if (QAction* action = m_actions.value(name))
        action->setEnabled(enabled);
    if (QAction* action = m_contextActions.value(name))
        action->setEnabled(enabled);
    if (QWidget* button = m_buttons.value(name))
        button->setEnabled(enabled);
}

void TForm1::applyAvailabilityWhere(const std::function<bool(const QString&)>& applies)
{
    for (const QString& name : m_availability.names())
        if (applies(name))
            applyAvailability(name);
}

// Any one item's name finds the row, and all of the row's items are switched together. An unknown
// name stops a debug build at the assertion; a release build ignores it.
void TForm1::SetCommandAvailable(const QString& name, bool available)
{
    const CommandRow* row = FindCommand(name.toLatin1().constData());
    Q_ASSERT_X(row, "TForm1::SetCommandAvailable", qPrintable(name));
    if (!row)
        return;
    for (const char* item : {row->menuItem, row->toolButton, row->dropDownItem, row->contextItem})
        if (item) {
            m_availability.setAvailable(text(item), available);
            applyAvailability(text(item));
        }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The press is not consumed: it goes on to the box, which still places its cursor.
    if (watched == m_quickFind && event->type() == QEvent::MouseButtonPress)
        Edit2Click();
    if (watched == m_quickFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Return key and the keypad's Enter as different keys.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit2KeyDown(); // the Enter itself goes no further
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
