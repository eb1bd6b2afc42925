/*
 * Holds a constant table that gives, for a pair of editing command and entry point, the condition
 * to run, when the change flag is set and whether the status text is emptied. It is data alone:
 * nothing here runs a command or tests a condition. Callers walk all rows through a span or look
 * up one pair, and both ways lead to the same rows.
 */
#include "core/project/edit_command_effects.h"

#include <array>

namespace {

using enum EditCommand;
using enum EntryPoint;
using enum EditCondition;
using enum ModifiedEffect;

// Names for a row's last field, emptiesStatusText, so that the table reads as words.
constexpr bool kEmpties = true;
constexpr bool kKeeps = false;

// The array's size is deduced from the rows, so adding one needs no count changed. Keep each pair
// of command and entry point unique: of two rows for one pair the lookup would find only the
// upper.
constexpr std::array kEffects{
    // clang-format off
    EditCommandEffects{Cut,                 Menu,        Always,             SetFirst,  kKeeps},
    EditCommandEffects{Cut,                 Toolbar,     Always,             SetFirst,  kKeeps},
    EditCommandEffects{Copy,                Menu,        Always,             Unchanged, kKeeps},
    EditCommandEffects{Copy,                Toolbar,     Always,             Unchanged, kKeeps},
    EditCommandEffects{Paste,               Menu,        ClipboardHoldsText, SetFirst,  kEmpties},
    EditCommandEffects{Paste,               Toolbar,     ClipboardHoldsText, SetFirst,  kEmpties},
    EditCommandEffects{InsertRow,           Menu,        Always,             SetAfter,  kEmpties},
    EditCommandEffects{InsertRow,           ContextMenu, Always,             SetAfter,  kKeeps},
    EditCommandEffects{InsertColumn,        Menu,        Always,             SetAfter,  kEmpties},
    EditCommandEffects{InsertColumn,        ContextMenu, Always,             SetAfter,  kEmpties},
    EditCommandEffects{DeleteRow,           Menu,        TwoDataRows,        SetAfter,  kEmpties},
    EditCommandEffects{DeleteRow,           ContextMenu, TwoDataRows,        SetAfter,  kKeeps},
    EditCommandEffects{DeleteColumn,        Menu,        TwoDataColumns,     SetAfter,  kEmpties},
    EditCommandEffects{DeleteColumn,        ContextMenu, TwoDataColumns,     SetAfter,  kKeeps},
    EditCommandEffects{RenameColumn,        Menu,        Always,             SetAfter,  kKeeps},
    EditCommandEffects{RenameColumn,        ContextMenu, Always,             SetAfter,  kKeeps},
    EditCommandEffects{SelectMultipleCells, Menu,        Always,             Unchanged, kKeeps},
    EditCommandEffects{SortAscending,       Menu,        Always,             SetAfter,  kEmpties},
    EditCommandEffects{SortAscending,       Toolbar,     Always,             SetAfter,  kKeeps},
    EditCommandEffects{SortDescending,      Menu,        Always,             SetAfter,  kEmpties},
    EditCommandEffects{SortDescending,      Toolbar,     Always,             SetAfter,  kEmpties},
    EditCommandEffects{InsertRow,           Grid,        Always,             SetAfter,  kKeeps},
    EditCommandEffects{DeleteRow,           Grid,        TwoDataRows,        SetAfter,  kKeeps},
    EditCommandEffects{EditCell,            Grid,        Always,             SetAfter,  kEmpties},
    EditCommandEffects{MoveRow,             Grid,        Always,             SetAfter,  kEmpties},
    EditCommandEffects{MoveColumn,          Grid,        Always,             SetAfter,  kEmpties},
    EditCommandEffects{AppendRow,           Grid,        Always,             SetAfter,  kKeeps},
    EditCommandEffects{RestoreText,         Grid,        CurrentTextDiffers, SetAfter,  kEmpties},
    // clang-format on
};

} // namespace

std::span<const EditCommandEffects> EditCommandEffectsTable()
{
    return kEffects;
}

// Compares both keys because the command alone is ambiguous: InsertRow empties the status text
// from Menu but keeps it from ContextMenu. The pointer leads into the constant table, so it stays
// valid for the whole run and is not the caller's to delete.
const EditCommandEffects* FindEditCommandEffects(EditCommand command, EntryPoint entry)
{
    for (const EditCommandEffects& row : kEffects)
        if (row.command == command && row.entry == entry)
            return &row;
    // Reached for a pair without a row, such as Copy from Grid; callers must check before
    // dereferencing.
    return nullptr;
}
