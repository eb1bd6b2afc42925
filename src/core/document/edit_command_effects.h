#pragma once

#include <span>

// What each editing command does beside its table work, per entry point.
// The same command differs between the main menu, the table's context menu
// and the toolbar on purpose (the context menu's row commands leave the
// change flag alone, the toolbar's Sort Ascending leaves the status text),
// so the command table drives ProjectModified and the status text from these
// rows rather than from code of its own. Keyboard shortcuts (Ctrl+X, Ctrl+C,
// Ctrl+V) are the main menu's entry point.

enum class EditCommand
{
    Cut,
    Copy,
    Paste,
    InsertRow,
    InsertColumn,
    DeleteRow,
    DeleteColumn,
    RenameColumn,
    SelectMultipleCells,
    SortAscending,
    SortDescending
};

enum class EntryPoint
{
    Menu,
    ContextMenu,
    Toolbar
};

// When the command runs at all; when it does not hold, the command does
// nothing whatever (no flag, no status text).
enum class EditCondition
{
    Always,
    ClipboardHoldsText, // the command is disabled otherwise
    TwoDataRows,        // row count >= 3
    TwoDataColumns      // column count >= 3
};

enum class ModifiedEffect
{
    Unchanged,
    SetFirst, // ProjectModified := 1 before the table work (Cut, Paste)
    SetAfter  // ProjectModified := 1 once the table work is done
};

struct EditCommandEffects
{
    EditCommand command;
    EntryPoint entry;
    const char* objectName; // the menu item or toolbar button
    EditCondition condition;
    ModifiedEffect modified;
    bool emptiesStatusText; // after the table work
    // Informational: the table operations themselves renumber (InsertRow,
    // DeleteRow, SortRows), since every entry point of those commands does.
    bool renumbers;
};

// Every entry point of every editing command, one row each.
std::span<const EditCommandEffects> EditCommandEffectsTable();

// The row for this command and entry point; nullptr when the command has no
// such entry point.
const EditCommandEffects* FindEditCommandEffects(EditCommand command, EntryPoint entry);
