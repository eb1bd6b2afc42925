#pragma once

#include "core/settings/document_settings.h"

#include <array>

// The Options dialog's two check lists and the settings their items stand
// for. The dialog copies the settings into the lists when it opens, and the
// lists back into the settings on Ok.

constexpr int kProgramOptionCount = 9;
constexpr int kPrinterOptionCount = 7;

// The item captions in list order; each caption is also its translation key.
const std::array<const char*, kProgramOptionCount>& ProgramOptionCaptions();
const std::array<const char*, kPrinterOptionCount>& PrinterOptionCaptions();

// Program item 3 stands for the Wizard's "Show Wizard At Startup" box.
constexpr int kShowWizardOption = 3;

struct OptionChecks
{
    std::array<bool, kProgramOptionCount> program{};
    std::array<bool, kPrinterOptionCount> printer{};

    bool operator==(const OptionChecks&) const = default;
};

// Every item ticked exactly when its setting is on; a printer item is on
// when its print setting holds exactly the item's "ticked" value. Items of
// settings that are off come out unticked, so a tick the user left behind
// at an earlier Cancel never survives into the next opening.
OptionChecks ChecksFromSettings(const DocumentSettings& settings, bool showWizardAtStartup);

// Ok: each setting takes its item's state; a printer item writes its
// "ticked" or "unticked" value.
void ApplyChecks(const OptionChecks& checks, DocumentSettings& settings, bool& showWizardAtStartup);

// The two Default buttons: they tick items and never untick any.
void CheckProgramDefaults(OptionChecks& checks); // all but "Auto Size Cells While Typing"
void CheckPrinterDefaults(OptionChecks& checks); // borders, centred, title, page numbers
