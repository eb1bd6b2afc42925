#pragma once

#include <span>

// What each editing command does beside its table work, per entry point.
// The same command differs between the main menu, the table's context menu,
// the toolbar and the grid's own keys and drags on purpose (the context
// menu's row commands and the toolbar's Sort Ascending leave the status
// text, the Insert and Delete keys leave the change flag and the status
// text), so the project drives the change flag and the status text from
// these rows rather than from code of its own. Every command that changes a
// text, a name or the rows and columns themselves through a menu marks the
// project modified. Keyboard shortcuts (Ctrl+X, Ctrl+C, Ctrl+V) are the main menu's
// entry point.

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
    SortDescending,
    // The grid's own: a text typed into a cell, a row or column dragged by
    // its fixed cell, the row Enter appends at the last cell, and Esc's
    // return to the text the current cell had when it became current.
    EditCell,
    MoveRow,
    MoveColumn,
    AppendRow,
    RestoreText
};

enum class EntryPoint
{
    Menu,
    ContextMenu,
    Toolbar,
    Grid // the grid's keys, its cell editor and its header drags
};

// When the command runs at all; when it does not hold, the command does
// nothing whatever (no flag, no status text).
enum class EditCondition
{
    Always,
    ClipboardHoldsText, // the command is disabled otherwise
    TwoDataRows,        // row count >= 3
    TwoDataColumns,     // column count >= 3
    CurrentTextDiffers  // the current cell's text differs from its text on entering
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
    EditCondition condition;
    ModifiedEffect modified;
    bool emptiesStatusText; // after the table work
};

// Every entry point of every editing command, one row each.
std::span<const EditCommandEffects> EditCommandEffectsTable();

// The row for this command and entry point; nullptr when the command has no
// such entry point.
const EditCommandEffects* FindEditCommandEffects(EditCommand command, EntryPoint entry);
