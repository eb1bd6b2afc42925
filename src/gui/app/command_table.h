#pragma once

#include <vector>

class TForm1;

// One row per command of the main window: everything about a menu item, its
// toolbar button, its New Project drop-down item and its context-menu item.
// The menus, the toolbar, the drop-down, the availability rules and the
// connections are all built from these rows, in this order. Top-level menus
// and submenus are rows too, so that the whole menu tree reads from here.
struct CommandRow
{
    using Handler = void (TForm1::*)();

    enum class Kind
    {
        Item,    // a command
        Submenu, // a menu inside `menu`, or in the menu bar when `menu` is null
    };

    Kind kind = Kind::Item;
    const char* menuItem = nullptr; // object name of the menu item or menu
    const char* menu = nullptr;     // object name of the menu holding it
    bool separatorBefore = false;   // a separator line above it in its menu
    const char* caption = nullptr;  // the English caption, also the translation key
    const char* shortcut = nullptr; // several are separated by "; "
    const char* icon = nullptr;     // picture name, shared by the menu item and the button
    Handler handler = nullptr;

    // The toolbar button: its slot is group * 10 + place in the group.
    const char* toolButton = nullptr;
    const char* toolCaption = nullptr; // caption and tooltip, when they differ from `caption`
    int toolSlot = 0;
    Handler toolHandler = nullptr; // when the button has a handler of its own

    const char* dropDownItem = nullptr; // in the New Project button's drop-down
    const char* contextItem = nullptr;  // in the table's context menu RxPopupMenu2
    int contextSlot = 0;                // group * 10 + place, like the toolbar
    Handler contextHandler = nullptr;

    // The button is off while the document window is minimized.
    bool followsDocument = false;
    // The item and the button are off while the clipboard offers no text.
    bool needsClipboardText = false;
    // The item is off while the project has no step to undo (to redo).
    bool needsUndoStep = false;
    bool needsRedoStep = false;
};

const std::vector<CommandRow>& CommandTable();

// The row whose menu item, button, drop-down item or context item carries
// `objectName`; nullptr for a name that no row has.
const CommandRow* FindCommand(const char* objectName);
