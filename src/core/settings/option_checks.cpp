/*
 * Translates between the settings and two arrays of ticks, item by item. Program items go through
 * programSettings, an array of pointers to the flag behind each item. Printer items go through
 * kPrinterOptions, a table of tests and setters, because six of the seven stand for one value of
 * an enumeration. Only the index ties an item to its caption, its setting and the index lists of
 * the default functions, so all of them must keep the same order.
 */
#include "core/settings/option_checks.h"

namespace {

// What a printer item reads and writes in the print settings.
struct PrinterOption
{
    // Plain function pointers suffice because the lambdas in the table capture nothing.
    bool (*isTicked)(const PrintSettings&);
    void (*set)(PrintSettings&, bool ticked);
};

PrintPosition positionIf(bool ticked, PrintPosition position)
{
    return ticked ? position : PrintPosition::None;
}

// A tick holds less than the setting it stands for. Borders set to Double read as unticked, and
// applying that state writes NoBorder; a date at TopLeft likewise ends as None. An entry left out
// when the count grows would hold null pointers.
const std::array<PrinterOption, kPrinterOptionCount> kPrinterOptions = {{
    {[](const PrintSettings& p) { return p.borders == PrintBorders::Single; },
     [](PrintSettings& p, bool on) {
         p.borders = on ? PrintBorders::Single : PrintBorders::NoBorder;
     }},
    {[](const PrintSettings& p) { return p.centered; },
     [](PrintSettings& p, bool on) { p.centered = on; }},
    {[](const PrintSettings& p) { return p.fitToPage == PrintFitToPage::Grow; },
     [](PrintSettings& p, bool on) {
         p.fitToPage = on ? PrintFitToPage::Grow : PrintFitToPage::Never;
     }},
    {[](const PrintSettings& p) { return p.title == PrintPosition::TopCenter; },
     [](PrintSettings& p, bool on) { p.title = positionIf(on, PrintPosition::TopCenter); }},
    // Time and date share the bottom-left corner.
    {[](const PrintSettings& p) { return p.time == PrintPosition::BottomLeft; },
     [](PrintSettings& p, bool on) { p.time = positionIf(on, PrintPosition::BottomLeft); }},
    {[](const PrintSettings& p) { return p.date == PrintPosition::BottomLeft; },
     [](PrintSettings& p, bool on) { p.date = positionIf(on, PrintPosition::BottomLeft); }},
    {[](const PrintSettings& p) { return p.pageNr == PrintPosition::BottomRight; },
     [](PrintSettings& p, bool on) { p.pageNr = positionIf(on, PrintPosition::BottomRight); }},
}};

// The program items' settings, in list order; item 3 is the Wizard's box,
// which the document settings do not hold.
std::array<bool*, kProgramOptionCount> programSettings(DocumentSettings& s, bool& showWizard)
{
    // The pointers lead into the caller's objects and are good only while those live.
    // sizeWhileTypingHeight has no item, so ApplyChecks leaves it as it was.
    return {&s.lookupHistory,
            &s.selectionRectangle,
            &s.sizeWhileTypingWidth,
            &showWizard,
            &s.showTipAtStartup,
            &s.autoSizeAfterReadDisk,
            &s.autoSizeAfterReadMusicCD,
            &s.autoSizeOnFontChange,
            &s.keepBackupCopy};
}

} // namespace

const std::array<const char*, kProgramOptionCount>& ProgramOptionCaptions()
{
    // The array takes its size from the constant, so a caption left out would compile and be a
    // null pointer.
    static const std::array<const char*, kProgramOptionCount> captions = {
        "Enable Lockup History In Cells",
        "Use Selection Rectangle",
        "Auto Size Cells While Typing",
        "Show Wizard At Startup",
        "Show Tip Of Day At Startup",
        "Auto Size Cells After Reading Disks",
        "Auto Size Cells After Reading Music CD",
        "Auto Size Cells/Rows On Font Change",
        "Keep a backup copy when saving",
    };
    return captions;
}

const std::array<const char*, kPrinterOptionCount>& PrinterOptionCaptions()
{
    static const std::array<const char*, kPrinterOptionCount> captions = {
        "Print Borders", "Print Centered", "Fit To Page",        "Print Title",
        "Print Time",    "Print Date",     "Print Page Numbers",
    };
    return captions;
}

OptionChecks ChecksFromSettings(const DocumentSettings& settings, bool showWizardAtStartup)
{
    OptionChecks checks;
    // programSettings needs objects it may point into for writing, so it gets a copy of the const
    // settings; showWizardAtStartup is already a copy, being passed by value.
    DocumentSettings copy = settings;
    const auto program = programSettings(copy, showWizardAtStartup);
    for (int i = 0; i < kProgramOptionCount; ++i)
        checks.program[std::size_t(i)] = *program[std::size_t(i)];
    for (int i = 0; i < kPrinterOptionCount; ++i)
        checks.printer[std::size_t(i)] =
            kPrinterOptions[std::size_t(i)].isTicked(settings.printSettings);
    return checks;
}

// Writes only the fields behind the items; others, such as the fonts and recoveryCopySeconds, keep
// their values.
void ApplyChecks(const OptionChecks& checks, DocumentSettings& settings, bool& showWizardAtStartup)
{
    for (int i = 0; i < kPrinterOptionCount; ++i)
        kPrinterOptions[std::size_t(i)].set(settings.printSettings, checks.printer[std::size_t(i)]);
    const auto program = programSettings(settings, showWizardAtStartup);
    for (int i = 0; i < kProgramOptionCount; ++i)
        *program[std::size_t(i)] = checks.program[std::size_t(i)];
}

void CheckProgramDefaults(OptionChecks& checks)
{
    // Index 2 is absent, so that item keeps whatever state it has.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8})
        checks.program[std::size_t(i)] = true;
}

void CheckPrinterDefaults(OptionChecks& checks)
{
    // These four are the items that a default PrintSettings shows as ticked. Fit to page, time and
    // date (2, 4 and 5) keep their state.
    for (int i : {0, 1, 3, 6})
        checks.printer[std::size_t(i)] = true;
}
