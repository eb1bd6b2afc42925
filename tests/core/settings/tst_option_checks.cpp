// The Options dialog's check lists against the settings they stand for.
#include "core/settings/option_checks.h"

#include <QtTest>

namespace {

using Program = std::array<bool, kProgramOptionCount>;
using Printer = std::array<bool, kPrinterOptionCount>;

} // namespace

// ChecksFromSettings turns settings into two lists of ticks, and ApplyChecks writes the lists
// back. The wizard flag is passed beside the settings as a bool of its own. Items are known only
// by their index, so the order of the lists has to agree everywhere.
class TestOptionChecks : public QObject
{
    Q_OBJECT

private slots:
    void designSettingsTickTheirItems()
    {
        // A fresh start: every program item, and borders, centred, title and
        // page numbers of the printer list.
        const OptionChecks checks = ChecksFromSettings(DocumentSettings(), true);
        QCOMPARE(checks.program, Program({true, true, true, true, true, true, true, true, true}));
        QCOMPARE(checks.printer, Printer({true, true, false, true, false, false, true}));
    }

    void eachProgramItemFollowsItsSetting_data()
    {
        // The item is an index into the program list; the number in each row's name repeats it.
        QTest::addColumn<int>("item");
        QTest::newRow("0 lookup history") << 0;
        QTest::newRow("1 selection rectangle") << 1;
        QTest::newRow("2 size while typing") << 2;
        QTest::newRow("3 show wizard") << 3;
        QTest::newRow("4 tip at start-up") << 4;
        QTest::newRow("5 size after Read Disk") << 5;
        QTest::newRow("6 size after Read Music CD") << 6;
        QTest::newRow("7 size on font change") << 7;
        QTest::newRow("8 backup copy") << 8;
    }

    void eachProgramItemFollowsItsSetting()
    {
        QFETCH(int, item);
        OptionChecks checks = ChecksFromSettings(DocumentSettings(), true);
        checks.program[std::size_t(item)] = false;
        DocumentSettings settings;
        // Starts on, as the other program settings do by default, so a value that is off
        // afterwards was switched off by ApplyChecks.
        bool showWizard = true;
        ApplyChecks(checks, settings, showWizard);
        // Only the one setting went off, and reading back gives the same lists.
        QCOMPARE(ChecksFromSettings(settings, showWizard), checks);
        // The settings stand in the order of the list, so offs[i] is the value behind item i. For
        // item 3 only showWizard is false and the other entries stay true.
        const bool offs[] = {settings.lookupHistory,
                             settings.selectionRectangle,
                             settings.sizeWhileTypingWidth,
                             showWizard,
                             settings.showTipAtStartup,
                             settings.autoSizeAfterReadDisk,
                             settings.autoSizeAfterReadMusicCD,
                             settings.autoSizeOnFontChange,
                             settings.keepBackupCopy};
        for (int i = 0; i < kProgramOptionCount; ++i)
            QCOMPARE(offs[i], i != item);
        // The row growth while typing is not one of the options.
        QVERIFY(!settings.sizeWhileTypingHeight);
    }

    void printerItemsWriteTheirValues()
    {
        DocumentSettings settings;
        bool showWizard = false;
        OptionChecks checks = ChecksFromSettings(settings, showWizard);
        // By index: borders, centred, fit to page, title, time, date, page numbers. Here exactly
        // fit to page, time and date are ticked.
        checks.printer = {false, false, true, false, true, true, false};
        ApplyChecks(checks, settings, showWizard);
        // A reference into settings, so it also shows what the second ApplyChecks writes.
        const PrintSettings& p = settings.printSettings;
        QCOMPARE(p.borders, PrintBorders::NoBorder);
        QCOMPARE(p.centered, false);
        // Each tick stands for one fixed value: on writes Grow here and off writes Never. Title,
        // time, date and page number each have their own fixed position, with None for off.
        QCOMPARE(p.fitToPage, PrintFitToPage::Grow);
        QCOMPARE(p.title, PrintPosition::None);
        QCOMPARE(p.time, PrintPosition::BottomLeft);
        QCOMPARE(p.date, PrintPosition::BottomLeft);
        QCOMPARE(p.pageNr, PrintPosition::None);

        // The exact opposite of the list above, so values written by the first call have to be
        // taken back as well.
        checks.printer = {true, true, false, true, false, false, true};
        ApplyChecks(checks, settings, showWizard);
        QCOMPARE(p.borders, PrintBorders::Single);
        QCOMPARE(p.fitToPage, PrintFitToPage::Never);
        QCOMPARE(p.title, PrintPosition::TopCenter);
        QCOMPARE(p.time, PrintPosition::None);
        QCOMPARE(p.pageNr, PrintPosition::BottomRight);
    }

    // Centred, item 1, is a plain bool and has no third value to test, so it has no row.
    void printerItemTickedOnlyByItsExactValue_data()
    {
        QTest::addColumn<int>("item");
        // Settings a stored file can hold: values other than the item's own.
        QTest::newRow("double borders") << 0;
        QTest::newRow("fit by shrinking") << 2;
        QTest::newRow("title top left") << 3;
        QTest::newRow("time bottom right") << 4;
        QTest::newRow("page number top right") << 6;
    }

    void printerItemTickedOnlyByItsExactValue()
    {
        QFETCH(int, item);
        DocumentSettings settings;
        PrintSettings& p = settings.printSettings;
        p.borders = PrintBorders::Double;
        p.fitToPage = PrintFitToPage::Shrink;
        p.title = PrintPosition::TopLeft;
        p.time = PrintPosition::BottomRight;
        p.pageNr = PrintPosition::TopRight;
        // All these settings are on in some form, but not with the value a tick writes: borders
        // are Double where a tick means Single, and fit is Shrink where it means Grow. Such an
        // item shows without a tick.
        QVERIFY(!ChecksFromSettings(settings, false).printer[std::size_t(item)]);
    }

    // Loading never keeps a tick whose setting is off: a tick left at an
    // earlier Cancel would otherwise be applied by a later Ok.
    void loadingUnticksWhatIsOff()
    {
        DocumentSettings settings;
        settings.printSettings.fitToPage = PrintFitToPage::Never;
        // This one is on by default, so it has to be switched off to show that loading follows the
        // setting.
        settings.autoSizeAfterReadDisk = false;
        const OptionChecks checks = ChecksFromSettings(settings, false);
        QVERIFY(!checks.printer[2]);
        QVERIFY(!checks.program[5]);
        QVERIFY(!checks.program[kShowWizardOption]);

        bool showWizard = false;
        // Writing the loaded lists back unchanged must not switch on anything that was off.
        ApplyChecks(checks, settings, showWizard);
        QCOMPARE(settings.printSettings.fitToPage, PrintFitToPage::Never);
        QVERIFY(!settings.autoSizeAfterReadDisk);
    }

    void defaultsOnlyTick()
    {
        OptionChecks checks;
        // Item 2, size while typing, is not among the defaults. It stays off here, and further
        // down stays on once ticked: the defaults add ticks and take none away.
        checks.program[2] = false;
        CheckProgramDefaults(checks);
        QCOMPARE(checks.program, Program({true, true, false, true, true, true, true, true, true}));
        checks.program[2] = true;
        CheckProgramDefaults(checks);
        QVERIFY(checks.program[2]);

        checks.printer = {false, false, true, false, true, false, false};
        CheckPrinterDefaults(checks);
        // Items 0, 1, 3 and 6 gain their ticks. Items 2 and 4 are no defaults but keep the ticks
        // they had, and item 5 stays off.
        QCOMPARE(checks.printer, Printer({true, true, true, true, true, false, true}));
    }

    void captionsInListOrder()
    {
        // Captions use the same indexes as the ticks, so caption 7 must name the setting that item
        // 7 switches. Moving an entry in one list alone would tie a caption to the wrong setting.
        QCOMPARE(QString(ProgramOptionCaptions()[0]), QString("Enable Lockup History In Cells"));
        QCOMPARE(QString(ProgramOptionCaptions()[kShowWizardOption]),
                 QString("Show Wizard At Startup"));
        QCOMPARE(QString(ProgramOptionCaptions()[7]),
                 QString("Auto Size Cells/Rows On Font Change"));
        QCOMPARE(QString(ProgramOptionCaptions()[8]), QString("Keep a backup copy when saving"));
        QCOMPARE(QString(PrinterOptionCaptions()[2]), QString("Fit To Page"));
        QCOMPARE(QString(PrinterOptionCaptions()[6]), QString("Print Page Numbers"));
    }
};

QTEST_APPLESS_MAIN(TestOptionChecks)
#include "tst_option_checks.moc"
