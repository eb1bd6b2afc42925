/*
 * Answers what an editing command does to the change flag and the status text, depending on where
 * it was started. The answers sit in one constant table with a row per pair of command and entry
 * point; one function hands out the whole table as a span, the other searches it for a single
 * pair. Nothing here runs a command or touches the flag: callers read the row and act on it.
 */
#include "core/document/edit_command_effects.h"

#include <array>

namespace {

using enum EditCommand;
using enum EntryPoint;
using enum EditCondition;
using enum ModifiedEffect;

// kEmpties and kKeeps fill emptiesStatusText, the other pair fills renumbers. Both are plain bool,
// so the compiler accepts them swapped.
constexpr bool kEmpties = true;
constexpr bool kKeeps = false;
constexpr bool kRenumbers = true;
constexpr bool kNoRenumber = false;

// The values follow the member order of EditCommandEffects, since the rows are initialised by
// position. The pair of command and entry point must stay unique, because the search returns the
// first match. objectName is no key: both RenameColumn rows carry RenameColumn1.
constexpr std::array kEffects{
    // clang-format off
    EditCommandEffects{Cut,                 Menu,        "Cut1",                 Always,             SetFirst,  kKeeps,   kNoRenumber},
    EditCommandEffects{Cut,                 Toolbar,     "SpeedItem7",           Always,             SetFirst,  kKeeps,   kNoRenumber},
    EditCommandEffects{Copy,                Menu,        "Copy1",                Always,             Unchanged, kKeeps,   kNoRenumber},
    EditCommandEffects{Copy,                Toolbar,     "SpeedItem8",           Always,             Unchanged, kKeeps,   kNoRenumber},
    EditCommandEffects{Paste,               Menu,        "Paste1",               ClipboardHoldsText, SetFirst,  kEmpties, kNoRenumber},
    EditCommandEffects{Paste,               Toolbar,     "SpeedItem9",           ClipboardHoldsText, SetFirst,  kEmpties, kNoRenumber},
    EditCommandEffects{InsertRow,           Menu,        "InsertRow1",           Always,             SetAfter,  kEmpties, kRenumbers},
    EditCommandEffects{InsertRow,           ContextMenu, "InsertRow2",           Always,             Unchanged, kKeeps,   kRenumbers},
    EditCommandEffects{InsertColumn,        Menu,        "InsertColumn1",        Always,             SetAfter,  kEmpties, kNoRenumber},
    EditCommandEffects{InsertColumn,        ContextMenu, "InsertColumn2",        Always,             SetAfter,  kEmpties, kNoRenumber},
    EditCommandEffects{DeleteRow,           Menu,        "DeleteRow1",           TwoDataRows,        SetAfter,  kEmpties, kRenumbers},
    EditCommandEffects{DeleteRow,           ContextMenu, "DeleteRow2",           TwoDataRows,        Unchanged, kKeeps,   kRenumbers},
    EditCommandEffects{DeleteColumn,        Menu,        "DeleteLastColumn1",    TwoDataColumns,     SetAfter,  kEmpties, kNoRenumber},
    EditCommandEffects{DeleteColumn,        ContextMenu, "DeleteColumn1",        TwoDataColumns,     Unchanged, kKeeps,   kNoRenumber},
    EditCommandEffects{RenameColumn,        Menu,        "RenameColumn1",        Always,             Unchanged, kKeeps,   kNoRenumber},
    EditCommandEffects{RenameColumn,        ContextMenu, "RenameColumn1",        Always,             Unchanged, kKeeps,   kNoRenumber},
    EditCommandEffects{SelectMultipleCells, Menu,        "SelectMultipleCells1", Always,             Unchanged, kKeeps,   kNoRenumber},
    EditCommandEffects{SortAscending,       Menu,        "SortAscending1",       Always,             SetAfter,  kEmpties, kRenumbers},
    EditCommandEffects{SortAscending,       Toolbar,     "SpeedItem12",          Always,             SetAfter,  kKeeps,   kRenumbers},
    EditCommandEffects{SortDescending,      Menu,        "SortDescending1",      Always,             SetAfter,  kEmpties, kRenumbers},
    EditCommandEffects{SortDescending,      Toolbar,     "SpeedItem13",          Always,             SetAfter,  kEmpties, kRenumbers},
    // clang-format on
};

} // namespace

std::span<const EditCommandEffects> EditCommandEffectsTable()
{
    return kEffects;
}

// Linear search; the pointer leads into the constant table, so it stays valid for the whole run
// and is not to be freed. SelectMultipleCells with Toolbar matches no row and gives nullptr, so
// check the result before reading it.
const EditCommandEffects* FindEditCommandEffects(EditCommand command, EntryPoint entry)
{
    for (const EditCommandEffects& row : kEffects)
        if (row.command == command && row.entry == entry)
            return &row;
    return nullptr;
}
