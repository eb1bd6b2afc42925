// Print Project, Printer Setup and Print Preview on the running program,
// printing to PDF files through Qt's own print dialog, which a script fills
// in as the user would. The PDFs are read back with pdftotext and pdfinfo.
#include "common/modal_script.h"
#include "common/scoped_mount.h"
#include "common/scripted_questions.h"
#include "common/temporary_settings.h"
#include "core/files/project_file.h"
#include "gui/app/main_window.h"
#include "gui/app/quellary_application.h"
#include "gui/app/startup.h"
#include "gui/settings/font_settings_qt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// What the user chooses in the print dialog.
struct PrintChoice
{
    // Picks the radio button that PrintTo clicks. All is the default, so a PrintChoice made from a
    // file name alone prints everything.
    enum Range
    {
        All,
        Selection,
        Pages
    };
    // The tests fill this struct by position: {pdf("pages"), PrintChoice::Pages, 2, 3} sets file,
    // range, from and to. Reordering the fields would break those calls.
    QString file;
    Range range = All;
    // First and last page, counted from 1 and both included. PrintTo reads them when range is
    // Pages and ignores them otherwise.
    int from = 0;
    int to = 0;
    // Runs before the user presses Print, e.g. to turn the page.
    std::function<void()> alsoInDialog;
};

// Picks "Print to File (PDF)", types the file name, picks the range and
// presses Print, as a user would in Qt's print dialog.
ModalScript::Step PrintTo(PrintChoice choice)
{
    // The choice is captured by value because the step runs later, when the dialog opens, and by
    // then the caller's temporary PrintChoice is gone.
    return [choice](QDialog& dialog) {
        // A failed check in here returns from the lambda and not from the test function, so the
        // dialog is then left without the accept() at the end.
        QCOMPARE(dialog.objectName(), QStringLiteral("PrintDialog1"));
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        // Without the case-sensitive flag the search ignores letter case, and it takes the first
        // entry that contains "PDF" anywhere in its text. findText gives -1 when there is none.
        const int pdf = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
        QVERIFY(pdf >= 0);
        printers->setCurrentIndex(pdf);
        auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(fileName);
        fileName->setText(choice.file);
        // These are the object names of the radio buttons inside Qt's dialog. For Pages the button
        // is called "printRange", for All "printAll".
        const char* radio = choice.range == PrintChoice::Selection ? "printSelection"
                            : choice.range == PrintChoice::Pages   ? "printRange"
                                                                   : "printAll";
        auto* button = dialog.findChild<QRadioButton*>(QLatin1String(radio));
        // click() on a disabled button does nothing, so a dialog that does not offer the wanted
        // range, for example Selection, has to be caught here and not by a puzzling PDF later.
        QVERIFY(button && button->isEnabled());
        button->click();
        if (choice.range == PrintChoice::Pages) {
            dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(choice.from);
            dialog.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(choice.to);
        }
        // Calling an empty std::function throws, hence the test. The hook runs after all fields
        // are filled in, so whatever it changes is the last thing before the dialog is accepted.
        if (choice.alsoInDialog)
            choice.alsoInDialog();
        // accept() is virtual, so the call through QDialog& reaches the print dialog's own
        // handling of the Print button.
        dialog.accept();
    };
}

// Rejects whichever dialog comes up. Unlike PrintTo it does not check the dialog's name, so a test
// that cares has to look at the script's list of shown dialogs.
ModalScript::Step Cancel()
{
    return [](QDialog& dialog) { dialog.reject(); };
}

// Runs a program to its end and returns its standard output. The exit code and the error output
// are not looked at, so a tool that fails with an error message gives whatever it had written to
// standard output, possibly nothing.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 30 seconds. The result is also false when the program could not be started, for
    // example because it is not installed; the marker text then names it in the failed comparison.
    if (!process.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF.
QStringList PdfPages(const QString& file)
{
    // The "-" sends the text to standard output. pdftotext ends each page with a form feed, so a
    // file of two pages splits into three pieces, the last one empty.
    QStringList pages =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    // Drops just that one trailing piece: "text\f" becomes {"text", ""} and then {"text"}. A blank
    // last page still counts, because its own form feed adds a piece after it. No output at all
    // gives an empty list, so a size check fails instead of seeing one page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Finds the first line that begins with the field's name and a colon and returns the rest without
// the padding: "Page size:   595 x 842 pts" gives "595 x 842 pts". A field that is absent gives a
// marker such as "<no Title>".
QString PdfInfo(const QString& file, const QString& field)
{
    const QStringList lines = Run(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return QStringLiteral("<no %1>").arg(field);
}

// The words of a page's text in order, cells and furniture alike.
QStringList WordsOf(const QString& page)
{
    // Line breaks and form feeds count as white space too, so the words run on from line to line
    // and from page to page. Searches in the result compare whole words: "1" is not found inside
    // "c1r1".
    return page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Tells whether the expected words occur in this order, with any other words in between. Taking
// the earliest match for each word is enough, since it leaves the most room for those that follow.
bool InOrder(const QStringList& words, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& word : expected) {
        at = words.indexOf(word, at);
        if (at < 0)
            return false;
        // Steps past the match, so a word expected twice has to be there twice. {"1", "page", "1"}
        // needs a second "1" after "page". With the search starting at the end of the list,
        // indexOf gives -1.
        ++at;
    }
    return true;
}

} // namespace

// Each test opens a table, lines up a ModalScript for the dialogs to come and then starts a
// command. The dialogs are answered while the command runs, so the PDF, the status text and the
// questions can be checked as soon as it returns.
class TestPrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printsTheWholeTableToPdf();
    void printsInBandsOverPages();
    void printsTheSelectionUnderTheNameRow();
    void printsTheChosenPages();
    void cancellingPrintsNothing();
    void translatedJobNameAndStatus();
    void landscapeOnceThenTheUsersChoice();
    void printerSetupTurnsLandscapeFirst();
    void printerErrorIsReportedAndTheStatusStays();
    void previewShowsTheLayout();
    void failedPrintoutLeavesNothingBehind();
    void columnsTakeTheirTextsInThePrintFont();
    void printFromPreviewPrintsTheChosenRange();
    void rangePastTheEndPrintsNothing();
    void proposesThePdfBesideTheProject();

private:
    void trigger(const char* name) { m_form->findChild<QAction*>(name)->trigger(); }
    // A table titled `title` (its file's name) with `dataRows` rows "r<n>".
    void openTable(const QString& title, int dataRows, int columns = 3);
    // The path lies in the test's own temporary folder, so it is valid after init() and the file
    // goes away with the folder.
    QString pdf(const QString& name) const { return m_dir->filePath(name + ".pdf"); }
    QString status() const { return m_form->StatusText(); }

    // An optional, so that init() can replace it for each test; emplace() destroys the former
    // folder together with its files. Members are destroyed in reverse order, which lets the
    // window go before the questions and the folder it uses.
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedQuestions> m_questions;
    std::unique_ptr<TForm1> m_form;
};

// The settings are cleared before the window is made, because the window reads them while it is
// being created. The scripted questions are in place by then as well.
void TestPrintCommands::init()
{
    TemporarySettings::clear();
    m_dir.emplace();
    m_questions = std::make_unique<ScriptedQuestions>();
    m_form.reset(CreateWindows());
    // The first printing command turns the page to landscape and sets this flag. Each test relies
    // on starting with it unset, or sets it itself to keep a portrait page.
    QVERIFY(!m_form->LandscapeSetOnce);
}

// Takes down in the reverse order of init(), so the scripted questions still exist while the
// window is destroyed.
void TestPrintCommands::cleanup()
{
    m_form.reset();
    m_questions.reset();
}

// Writes the table to a project file and opens that file, so the project gets its file name and
// title the way it does for a user. `columns` includes the number column 0: the default of 3 gives
// Name1 and Name2.
void TestPrintCommands::openTable(const QString& title, int dataRows, int columns)
{
    Table table;
    table.setColumnCount(columns);
    // One row more than the data rows, since row 0 holds the column names.
    table.setRowCount(dataRows + 1);
    // The loops below leave column 0 alone; the row numbers that the tests look for come from
    // here.
    table.renumber();
    for (int c = 1; c < columns; ++c) {
        table.setCell(c, 0, QStringLiteral("Name%1").arg(c));
        for (int r = 1; r <= dataRows; ++r)
            table.setCell(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    }
    const QString fileName = m_dir->filePath(title + ".qlx");
    SaveToProjectFile(table, fileName);
    QVERIFY(m_form->project().OpenRecent(fileName));
    QCOMPARE(m_form->project().title(), title);
}

void TestPrintCommands::printsTheWholeTableToPdf()
{
    openTable("Tapes", 3);
    // A copy, not a reference: it must keep the values from before the printout for the comparison
    // further down.
    const PrintSettings before = m_form->project().settings().printSettings;
    // The script has to exist before the key press. The print dialog opens inside keyClick(),
    // which does not return until the dialog has been answered.
    ModalScript script({PrintTo({pdf("tapes")})});
    // A keyboard shortcut is matched against the active window, so without this line Ctrl+P might
    // not reach the command.
    QApplication::setActiveWindow(m_form.get());
    QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(script.shown, QStringList{"PrintDialog1"});

    const QStringList pages = PdfPages(pdf("tapes"));
    QCOMPARE(pages.size(), 1);
    const QStringList words = WordsOf(pages[0]);
    QVERIFY2(InOrder(words, {"Tapes", "Name1", "Name2", "1", "c1r1", "c2r1", "2", "c1r2", "c2r2",
                             "3", "c1r3", "c2r3", "page", "1"}),
             qPrintable(pages[0]));
    // A printout of a single page says "page 1" without a total; "page 1/1" would be caught here.
    QVERIFY(!pages[0].contains("1/"));
    QCOMPARE(PdfInfo(pdf("tapes"), "Title"), QStringLiteral("Tapes Printout"));
    // The printout worked on a copy of the project's print settings.
    QVERIFY(m_form->project().settings().printSettings == before);
    QCOMPARE(status(), QStringLiteral("1 page printed to %1").arg(pdf("tapes")));
    // The first printout of the run came out in landscape.
    QVERIFY(PdfInfo(pdf("tapes"), "Page size").contains("842 x 595") ||
            PdfInfo(pdf("tapes"), "Page size").contains("792 x 612"));
}

void TestPrintCommands::printsInBandsOverPages()
{
    // 14 columns of 150 pixels do not fit across a page, and 120 rows do
    // not fit down one.
    openTable("Wide", 120, 14);
    ModalScript script({PrintTo({pdf("wide")})});
    m_form->findChild<QToolButton*>("SpeedItem6")->click();
    const QStringList pages = PdfPages(pdf("wide"));
    // At least two bands side by side, each at least two pages long, make four pages.
    QVERIFY(pages.size() >= 4);
    const int count = int(pages.size());
    // The numbering runs on through the bands, so with four pages the last one says "page 4/4"
    // even though it starts lower in no band of its own.
    for (int n = 1; n <= count; ++n)
        QVERIFY2(pages[n - 1].contains(QStringLiteral("page %1/%2").arg(n).arg(count)),
                 qPrintable(pages[n - 1]));
    // The first band starts with the numbers, the last band has the last
    // column and no numbers; the name row heads every page.
    QVERIFY(InOrder(WordsOf(pages.first()), {"Name1", "1", "c1r1", "2", "c1r2"}));
    const QStringList lastWords = WordsOf(pages.last());
    QVERIFY(lastWords.contains("Name13") && lastWords.contains("c13r120"));
    // The number column belongs to the first band alone. The check compares whole words, so the
    // "120" in "c13r120" does not count.
    QVERIFY(!lastWords.contains("120"));
    QVERIFY(!lastWords.contains("c1r120"));
    // Each band has other columns, so no single full name could be expected on all pages; the
    // common beginning "Name" can.
    for (const QString& page : pages)
        QVERIFY(page.contains("Name"));
}

void TestPrintCommands::printsTheSelectionUnderTheNameRow()
{
    openTable("Tapes", 20);
    // The corners are given as left, top, right, bottom: columns 1 to 2 and rows 5 to 9.
    m_form->project().table().setSelection(CellRect{1, 5, 2, 9});
    ModalScript script({PrintTo({pdf("selection"), PrintChoice::Selection})});
    trigger("PrintProject1");
    const QStringList pages = PdfPages(pdf("selection"));
    QCOMPARE(pages.size(), 1);
    const QStringList words = WordsOf(pages[0]);
    QVERIFY2(InOrder(words, {"Tapes", "Name1", "Name2", "c1r5", "c2r5", "c1r9", "c2r9", "page"}),
             qPrintable(pages[0]));
    // c1r4 and c1r10 are the neighbours just outside the selection. "5" and "9" would be row
    // numbers, and column 0 was not selected.
    for (const char* absent : {"c1r4", "c1r10", "5", "9"})
        QVERIFY2(!words.contains(QString(absent)), absent);
}

void TestPrintCommands::printsTheChosenPages()
{
    // A portrait page holds well under 100 rows: three pages or more.
    openTable("Long", 150);
    // Both lines are needed for a portrait page: with the flag unset the command would turn the
    // printer to landscape before showing the dialog.
    m_form->Printer().setPageOrientation(QPageLayout::Portrait);
    m_form->LandscapeSetOnce = true;
    ModalScript script({PrintTo({pdf("pages"), PrintChoice::Pages, 2, 3})});
    trigger("PrintProject1");
    const QStringList pages = PdfPages(pdf("pages"));
    QCOMPARE(pages.size(), 2);
    // The pages keep their numbers from the whole printout, so the file begins with "page 2" and
    // the total is still that of all pages. The pattern accepts totals from 3 to 9.
    QVERIFY2(pages[0].contains(QRegularExpression("page 2/[3-9]")), qPrintable(pages[0]));
    QVERIFY(pages[1].contains(QRegularExpression("page 3/[3-9]")));
    QVERIFY(!pages[0].contains("c1r1\n"));
    // The status counts the pages that were printed, 2 here, and not the pages the table would
    // fill.
    QCOMPARE(status(), QStringLiteral("2 pages printed to %1").arg(pdf("pages")));
}

void TestPrintCommands::cancellingPrintsNothing()
{
    openTable("Tapes", 3);
    // A text that the program would not write itself, so any status set by a cancelled command
    // shows up.
    m_form->SetStatusText("before");
    const PrintSettings settings = m_form->project().settings().printSettings;
    ModalScript script({Cancel()});
    trigger("PrintProject1");
    QCOMPARE(status(), QStringLiteral("before"));
    QVERIFY(QDir(m_dir->path()).entryList({"*.pdf"}).isEmpty());
    // The printer was turned; the project's print settings are untouched.
    QVERIFY(m_form->project().settings().printSettings == settings);
    // The page is turned before the dialog opens, so cancelling does not undo it.
    QCOMPARE(m_form->Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

void TestPrintCommands::translatedJobNameAndStatus()
{
    openTable("Tapes", 3);
    TextLookup& texts = m_form->texts();
    // The order matters: the file must be known before a language is chosen from it, and the
    // message texts are fetched once the translation is under way. The job title and the status
    // are built from those texts.
    texts.SetLanguageFilePath(QDir::cleanPath(QUELLARY_TEST_DATA "/../../lang/quellary.lng"));
    texts.BeginTranslation("Deutsch");
    texts.TranslateMessageTexts();
    ModalScript script({PrintTo({pdf("deutsch")})});
    trigger("PrintProject1");
    // The translation follows the title directly.
    QCOMPARE(PdfInfo(pdf("deutsch"), "Title"), QStringLiteral("TapesAusdruck"));
    QCOMPARE(status(), QStringLiteral("1 Seite gedruckt in %1").arg(pdf("deutsch")));
}

void TestPrintCommands::landscapeOnceThenTheUsersChoice()
{
    // Starts at the value that is not expected, so the check for Landscape also proves that the
    // hook ran.
    openTable("Tapes", 3);
    // The user turns the first printout to portrait in the dialog.
    QPageLayout::Orientation presented = QPageLayout::Portrait;
    PrintChoice choice{pdf("portrait")};
    // Capturing by reference is fine because the hook runs inside trigger(), while the locals of
    // this test still exist.
    choice.alsoInDialog = [&] {
        presented = m_form->Printer().pageLayout().orientation();
        m_form->Printer().setPageOrientation(QPageLayout::Portrait);
    };
    // One step for each dialog, in the order in which the two printouts open them.
    ModalScript script({PrintTo(choice), PrintTo({pdf("again")})});
    trigger("PrintProject1");
    QCOMPARE(presented, QPageLayout::Landscape);
    // Portrait pages are 595 points wide on A4 and 612 on Letter; in landscape the line would
    // begin with 842 or 792. The paper depends on the printer's defaults, so both are accepted.
    QVERIFY(PdfInfo(pdf("portrait"), "Page size").startsWith("595") ||
            PdfInfo(pdf("portrait"), "Page size").startsWith("612"));

    // The next printout is not forced back to landscape.
    trigger("PrintProject1");
    QVERIFY(PdfInfo(pdf("again"), "Page size").startsWith("595") ||
            PdfInfo(pdf("again"), "Page size").startsWith("612"));
    QCOMPARE(m_form->Printer().pageLayout().orientation(), QPageLayout::Portrait);
}

void TestPrintCommands::printerSetupTurnsLandscapeFirst()
{
    ModalScript script;
    trigger("PrintSetup1");
    QCOMPARE(script.shown, QStringList{"PrinterSetupDialog1"});
    QCOMPARE(m_form->Printer().pageLayout().orientation(), QPageLayout::Landscape);
    // Printer Setup and Print Project share this flag, so whichever comes first turns the page and
    // the other leaves it alone.
    QVERIFY(m_form->LandscapeSetOnce);

    // Set back to portrait, a later Print Project leaves it so.
    m_form->Printer().setPageOrientation(QPageLayout::Portrait);
    script.then(Cancel());
    trigger("PrintProject1");
    QCOMPARE(m_form->Printer().pageLayout().orientation(), QPageLayout::Portrait);
}

void TestPrintCommands::printerErrorIsReportedAndTheStatusStays()
{
    openTable("Tapes", 3);
    PrintChoice choice{pdf("broken")};
    // accept() ends the dialog but returns to this step first. The output name is therefore
    // changed after the dialog has set it and before the command starts to print.
    ModalScript script({[&](QDialog& dialog) {
        PrintTo(choice)(dialog);
        // The printer goes away after the dialog: its output cannot be written.
        m_form->Printer().setOutputFileName(m_dir->filePath("missing/folder/out.pdf"));
    }});
    // A click on the toolbar: the error leaves the command as any would.
    QTest::mouseClick(m_form->findChild<QToolButton*>("SpeedItem6"), Qt::LeftButton);
    QCOMPARE(m_questions->asked.size(), 1);
    QVERIFY2(m_questions->asked[0].contains("missing/folder/out.pdf") &&
                 m_questions->asked[0].endsWith('.'),
             qPrintable(m_questions->asked[0]));
    // The status set when printing begins stays, because the text with the page count is written
    // after a printout that succeeded.
    QCOMPARE(status(), QStringLiteral("Printout"));
}

void TestPrintCommands::previewShowsTheLayout()
{
    openTable("Tapes", 3);
    const QString before = status();
    int pagesShown = 0;
    ModalScript script({[&](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        QVERIFY(preview);
        // Lays the pages out at once; otherwise the count could be read before the preview had
        // drawn anything.
        preview->updatePreview();
        pagesShown = preview->pageCount();
    }});
    trigger("PrintPreview1");
    QCOMPARE(script.shown, QStringList{"PrintPreviewDialog1"});
    QCOMPARE(pagesShown, 1);
    // Looking is not printing: the status stays. The page is turned as
    // Print Project would turn it.
    QCOMPARE(status(), before);
    QVERIFY(m_form->LandscapeSetOnce);
    QCOMPARE(m_form->Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

void TestPrintCommands::failedPrintoutLeavesNothingBehind()
{
    // A small file system, filled up: the printout cannot be written.
    const QString full = m_dir->filePath("full");
    QVERIFY(QDir().mkpath(full));
    // 16 KiB is room for four of the 4096-byte blocks written below. Mounting needs rights that an
    // ordinary user may not have, so the test is skipped when it fails.
    const ScopedMount disk(full.toLocal8Bit(), "tmpfs", "size=16k");
    if (!disk.mounted())
        QSKIP(qPrintable("cannot mount a small file system: " + disk.error()));
    QFile filler(full + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    // flush() hands each block to the file system at once. Without it QFile could keep the data in
    // its buffer and the full disk would not be noticed in this loop.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    openTable("Tapes", 3);
    // The first file goes to the full disk, the second to the ordinary temporary folder.
    ModalScript script({PrintTo({full + "/tapes.pdf"}), PrintTo({pdf("after")})});
    trigger("PrintProject1");
    QCOMPARE(m_questions->asked.size(), 1);
    QVERIFY2(m_questions->asked[0].contains(full + "/tapes.pdf"),
             qPrintable(m_questions->asked[0]));
    QCOMPARE(status(), QStringLiteral("Printout"));

    // The next printout of the run is whole.
    trigger("PrintProject1");
    // Still the one question from the failed printout: the second one reported nothing.
    QCOMPARE(m_questions->asked.size(), 1);
    const QStringList pages = PdfPages(pdf("after"));
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains("c1r3"));
    QCOMPARE(status(), QStringLiteral("1 page printed to %1").arg(pdf("after")));
}

void TestPrintCommands::columnsTakeTheirTextsInThePrintFont()
{
    // The screen column just holds its texts in the table's 8 pt font; the
    // cells print in 12 pt.
    openTable("Tapes", 2);
    Project& project = m_form->project();
    const QString note = QStringLiteral("recorded from radio, 1987");
    project.table().setCell(1, 1, QStringLiteral("C90 Chrome"));
    project.table().setCell(1, 2, note);
    const QFontMetrics screen(ToQFont(project.settings().font));
    // Four pixels of slack in the screen font. The same text is wider in the larger print font, so
    // a printout that merely kept this width would cut it off.
    project.table().setColumnWidth(1, screen.horizontalAdvance(note) + 4);
    QVERIFY(project.settings().printSettings.font.pixelHeight() >
            project.settings().font.pixelHeight());
    // A text wider than the page is still cut at the page's edge.
    project.table().setCell(2, 1, QString(400, QLatin1Char('w')));

    ModalScript script({PrintTo({pdf("widths")})});
    trigger("PrintProject1");
    const QStringList pages = PdfPages(pdf("widths"));
    QVERIFY(!pages.isEmpty());
    // The columns may be spread over several pages. The form feed used to join them is white space
    // to WordsOf, so the search runs across the page ends.
    const QString all = pages.join('\f');
    QVERIFY2(InOrder(WordsOf(all), {"C90", "Chrome", "recorded", "from", "radio,", "1987"}),
             qPrintable(all));
    // The ellipsis marks the cut in the text of 400 letters, which no page can hold on one line.
    QVERIFY(all.contains(QStringLiteral("…")));
}

void TestPrintCommands::printFromPreviewPrintsTheChosenRange()
{
    openTable("Long", 150);
    m_form->LandscapeSetOnce = true;
    m_form->Printer().setPageOrientation(QPageLayout::Portrait);
    int previewPages = 0;
    ModalScript script({[&](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        QVERIFY(preview);
        preview->updatePreview();
        previewPages = preview->pageCount();
        QAction* print = nullptr;
        // Qt gives this action no name to rely on here, so it is found by its text without the "&"
        // of the shortcut. text() returns a copy, so remove() leaves the action as it is.
        for (QAction* action : dialog.findChildren<QAction*>())
            if (action->text().remove('&') == QStringLiteral("Print"))
                print = action;
        QVERIFY(print);
        // The preview's own print dialog, filled in as the user would.
        QTimer::singleShot(0, [&] {
            auto* printDialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(printDialog);
            // PrintTo checks for this name, which the dialog opened by the preview does not get
            // from the program.
            printDialog->setObjectName("PrintDialog1");
            PrintTo({pdf("from_preview"), PrintChoice::Pages, 2, 2})(*printDialog);
        });
        print->trigger();
    }});
    trigger("PrintPreview1");
    QVERIFY(previewPages >= 3);
    const QStringList pages = PdfPages(pdf("from_preview"));
    QCOMPARE(pages.size(), 1);
    // The preview and the printout agree on the layout: page 2 carries the same total that the
    // preview counted.
    QVERIFY2(pages[0].contains(QStringLiteral("page 2/%1").arg(previewPages)),
             qPrintable(pages[0]));
    QCOMPARE(status(), QStringLiteral("1 page printed to %1").arg(pdf("from_preview")));
}

void TestPrintCommands::rangePastTheEndPrintsNothing()
{
    openTable("Tapes", 3);
    m_form->SetStatusText("before");
    // Three rows fill one page, so the range 12 to 15 lies wholly past the end.
    ModalScript script({PrintTo({pdf("past"), PrintChoice::Pages, 12, 15})});
    trigger("PrintProject1");
    QCOMPARE(m_questions->asked, QStringList{"The printout has only 1 pages."});
    QVERIFY(!QFile::exists(pdf("past")));
    QVERIFY(status() != QStringLiteral("Finished"));
}

void TestPrintCommands::proposesThePdfBesideTheProject()
{
    QString proposed;
    // Notes the proposed file name and then cancels, so nothing is printed. It is used twice, and
    // the second dialog overwrites what the first one left in `proposed`.
    auto proposal = [&](QDialog& dialog) {
        auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(fileName);
        proposed = fileName->text();
        dialog.reject();
    };
    ModalScript script({proposal, proposal});
    openTable("Tapes", 3);
    trigger("PrintProject1");
    QCOMPARE(proposed, m_dir->filePath("Tapes.pdf"));

    // A project without a file: its title in the home folder.
    trigger("CDIndex1");
    trigger("PrintProject1");
    QCOMPARE(proposed, QDir::home().filePath(m_form->project().title() + ".pdf"));
}

// Written out instead of QTEST_MAIN, which would create a plain QApplication; these tests need the
// program's own application class. It is made before the test object and outlives it.
int main(int argc, char** argv)
{
    QuellaryApplication app(argc, argv);
    TestPrintCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_print_commands.moc"
