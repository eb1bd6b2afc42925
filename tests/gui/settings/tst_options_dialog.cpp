// The Options dialog over a real project's settings, with the language
// list read from a folder of the test's own.
#include "common/language_fixture.h"
#include "common/project_fixture.h"
#include "core/settings/program_settings.h"
#include "gui/settings/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Program = std::array<bool, kProgramOptionCount>;
using Printer = std::array<bool, kPrinterOptionCount>;

// Flips the row's mark, so the result depends on the state before: a ticked row goes off, an
// unticked one goes on. Tests that use it must know the starting ticks, and the row must exist
// because its item is used directly.
void click(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool ticked(QListWidget* list, int row)
{
    return list->item(row)->checkState() == Qt::Checked;
}

} // namespace

// Fixture, program settings and main window are renewed for each test, while the folder lasts for
// the whole run. The buttons go by number: RxSpeedButton1 and RxSpeedButton2 are Default for the
// printer and the program list, RxSpeedButton3 is Ok, RxSpeedButton4 is Cancel and RxSpeedButton5
// asks for the font. m_dialog is a plain pointer that nothing here deletes; the dialog is handed
// the main window when it is built.
class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void designDialog();
    void firstOpeningTicksWhatIsOn();
    void cancelLeavesNoStaleTick();
    void okAppliesBothListsAndTheLanguage();
    void cancelAndOtherClosesApplyNothing_data();
    void cancelAndOtherClosesApplyNothing();
    void mainWindowDisabledWhileUp();
    void printOptionsOpensOneTabFurther();
    void defaultsOnlyTick();
    void fontAppliesAtOnce();
    void helpAsksForItsTopic();
    void languageList_data();
    void languageList();
    void missingLanguageListIsReported();
    void translatedTexts();

private:
    // Writes the language list, then builds the dialog, which stays hidden until a test calls
    // SetOptions or PrintOptions. What the constructor depends on, such as m_settings.Language or
    // a translation, has to be in place before this call.
    TForm6& open(const QByteArray& languages = "English\r\nDeutsch\r\n");
    void writeLanguageList(const QByteArray& text);

    QTemporaryDir m_folder;
    std::unique_ptr<ProjectFixture> m_fixture;
    ProgramSettings m_settings;
    std::unique_ptr<QMainWindow> m_main;
    TForm6* m_dialog = nullptr;
};

// Qt Test runs this once, before the first test. With the temporary folder as the current one,
// writeLanguageList and the dialog meet at the same language.ini.
void TestOptionsDialog::initTestCase()
{
    QVERIFY(QDir::setCurrent(m_folder.path()));
}

void TestOptionsDialog::init()
{
    m_fixture = std::make_unique<ProjectFixture>();
    // The same object is overwritten, not replaced, and tests read the outcome of Ok from it. A
    // fresh value has "English" as its Language, which the cancel test relies on.
    m_settings = ProgramSettings();
    m_main = std::make_unique<QMainWindow>();
    m_main->show();
    // Program row 3 must start ticked: firstOpeningTicksWhatIsOn expects all nine ticks, and the
    // Ok test turns this row off by flipping it.
    m_settings.setShowWizardAtStartup(true);
}

void TestOptionsDialog::cleanup()
{
    // The window goes before the fixture, whose texts and project were given to the dialog built
    // on that window. This order keeps them alive until the window is gone.
    m_main.reset();
    m_fixture.reset();
}

void TestOptionsDialog::writeLanguageList(const QByteArray& text)
{
    // Opened without the Text flag, so line ends reach the dialog exactly as the test wrote them,
    // and truncated, so a longer list from an earlier test leaves nothing behind. Leaving the
    // helper closes the file before the dialog reads it.
    QFile file(QDir::current().filePath("language.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TForm6& TestOptionsDialog::open(const QByteArray& languages)
{
    writeLanguageList(languages);
    m_dialog = new TForm6(m_fixture->texts, m_fixture->project, m_settings, "https://home.example/",
                          m_main.get());
    return *m_dialog;
}

// Looks at the dialog between construction and first opening. Texts, tabs and items are there
// already, but the settings are not loaded: the seconds show 0 although the project starts with
// 60.
void TestOptionsDialog::designDialog()
{
    TForm6& dialog = open();
    QCOMPARE(dialog.windowTitle(), QString("Options"));
    QCOMPARE(dialog.size(), QSize(427, 300));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.PageControl1->count(), 3);
    QCOMPARE(dialog.PageControl1->tabText(0), QString("Program"));
    QCOMPARE(dialog.PageControl1->tabText(2), QString("Language"));
    QCOMPARE(dialog.PageControl1->currentIndex(), 0);
    QCOMPARE(dialog.RxCheckListBox1->count(), 9);
    QCOMPARE(dialog.RecoverySeconds->value(), 0); // until the first opening loads it
    QCOMPARE(dialog.RxCheckListBox2->count(), 7);
    QCOMPARE(dialog.RxCheckListBox1->item(0)->text(), QString("Enable Lockup History In Cells"));
    QCOMPARE(dialog.RxCheckListBox2->item(6)->text(), QString("Print Page Numbers"));
    // Every item starts unticked, until the first opening loads them.
    QCOMPARE(dialog.checks(), OptionChecks());
    QVERIFY(dialog.findChild<QLabel*>("HomePageAddress")->text() == "https://home.example/");
    QVERIFY(dialog.RxSpeedButton3->isDefault());
}

void TestOptionsDialog::firstOpeningTicksWhatIsOn()
{
    TForm6& dialog = open();
    dialog.SetOptions();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.checks().program,
             Program({true, true, true, true, true, true, true, true, true}));
    // A tick can stand for a setting with more than two values: Fit To Page at Never leaves row 2
    // off, and a title at TopCenter ticks row 3.
    QCOMPARE(dialog.checks().printer, Printer({true, true, false, true, false, false, true}));
    // The recovery copy's seconds: shown, taken on Ok, 60 again by Default.
    QCOMPARE(dialog.RecoverySeconds->value(), 60);
    // Zero is a value of its own and does not mean "use the default": Ok stores it and the next
    // opening shows 0 again.
    dialog.RecoverySeconds->setValue(0);
    dialog.RxSpeedButton3->click();
    QCOMPARE(m_fixture->project.settings().recoveryCopySeconds, 0);
    dialog.SetOptions();
    QCOMPARE(dialog.RecoverySeconds->value(), 0);
    dialog.RxSpeedButton2->click();
    QCOMPARE(dialog.RecoverySeconds->value(), 60);
}

// The check lists show the settings as they are, whatever the user left
// ticked at an earlier Cancel.
void TestOptionsDialog::cancelLeavesNoStaleTick()
{
    TForm6& dialog = open();
    // A reference into the live project, so the checks below see what Cancel and Ok did to it.
    const PrintSettings& print = m_fixture->project.settings().printSettings;

    dialog.SetOptions();
    click(dialog.RxCheckListBox2, 3); // untick "Print Title"
    click(dialog.RxCheckListBox2, 2); // tick "Fit To Page"
    dialog.RxSpeedButton4->click();
    QCOMPARE(print.title, PrintPosition::TopCenter);
    QCOMPARE(print.fitToPage, PrintFitToPage::Never);

    dialog.SetOptions();
    QVERIFY(ticked(dialog.RxCheckListBox2, 3));  // the title is still printed
    QVERIFY(!ticked(dialog.RxCheckListBox2, 2)); // the table does not fit to page
    // Ok applies whatever is ticked, so pressing it on an untouched second opening would write a
    // leftover tick into the project. Both values staying put shows that the lists were loaded
    // afresh.
    dialog.RxSpeedButton3->click();
    QCOMPARE(print.fitToPage, PrintFitToPage::Never);
    QCOMPARE(print.title, PrintPosition::TopCenter);
}

void TestOptionsDialog::okAppliesBothListsAndTheLanguage()
{
    TForm6& dialog = open();
    QSignalSpy applied(&dialog, &TForm6::settingsApplied);
    DocumentSettings& settings = m_fixture->project.settings();
    dialog.SetOptions();
    // Each click flips a known start: program rows 0, 3 and 4 and printer row 6 begin ticked and
    // go off, while printer row 4 begins unticked and goes on.
    click(dialog.RxCheckListBox1, 0); // lookup history off
    click(dialog.RxCheckListBox1, 3); // the Wizard at start-up off
    click(dialog.RxCheckListBox1, 4); // tip at start-up off
    click(dialog.RxCheckListBox2, 4); // print the time
    click(dialog.RxCheckListBox2, 6); // no page numbers
    dialog.ComboBox1->setCurrentIndex(1);
    dialog.RxSpeedButton3->click();

    QVERIFY(!dialog.isVisible());
    QVERIFY(!settings.lookupHistory);
    QVERIFY(settings.selectionRectangle);
    // The program settings keep this switch as text, so the unticked row arrives as "no" and not
    // as false.
    QCOMPARE(m_settings.ShowWizard, QStringLiteral("no"));
    QVERIFY(!settings.showTipAtStartup);
    QVERIFY(settings.autoSizeAfterReadDisk);
    // A tick has to become a position: switching the time on puts it at BottomLeft, switching the
    // page numbers off gives None.
    QCOMPARE(settings.printSettings.time, PrintPosition::BottomLeft);
    QCOMPARE(settings.printSettings.pageNr, PrintPosition::None);
    QCOMPARE(m_settings.Language, QString("Deutsch"));
    // Two lists and a language were changed, yet listeners are told once for the whole Ok.
    QCOMPARE(applied.size(), 1);
    // Options taken by Ok do not mark the project as modified, unlike a new font, which does in
    // fontAppliesAtOnce.
    QVERIFY(!m_fixture->project.isModified());
}

void TestOptionsDialog::cancelAndOtherClosesApplyNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window system") << 2;
}

void TestOptionsDialog::cancelAndOtherClosesApplyNothing()
{
    QFETCH(int, how);
    TForm6& dialog = open();
    // A copy, not a reference: it has to keep the old values for the comparison after closing.
    const DocumentSettings before = m_fixture->project.settings();
    dialog.SetOptions();
    click(dialog.RxCheckListBox1, 1);
    click(dialog.RxCheckListBox2, 0);
    dialog.ComboBox1->setCurrentIndex(1);
    // The three ways out take different routes, a button click, a key press and a plain close(),
    // and must all hide the dialog, enable the main window again and leave the settings alone.
    if (how == 0)
        dialog.RxSpeedButton4->click();
    else if (how == 1)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    QVERIFY(m_main->isEnabled());
    QVERIFY(m_fixture->project.settings() == before);
    QCOMPARE(m_settings.Language, QString("English"));
    // The tab, the ticks and the language choice stay as they were left.
    QCOMPARE(dialog.ComboBox1->currentText(), QString("Deutsch"));
}

// Qt passes a disabled state down to child widgets, so the dialog and its Ok button are checked
// separately: they must stay usable while the window the dialog was built on is switched off.
void TestOptionsDialog::mainWindowDisabledWhileUp()
{
    TForm6& dialog = open();
    dialog.SetOptions();
    QVERIFY(!m_main->isEnabled());
    QVERIFY(dialog.isEnabled());
    QVERIFY(dialog.RxSpeedButton3->isEnabled());
    dialog.RxSpeedButton3->click();
    QVERIFY(m_main->isEnabled());
}

// PrintOptions moves on from the current tab instead of going to a fixed one: from 0 to 1 on a new
// dialog, and from 2, the last of three, back to 0.
void TestOptionsDialog::printOptionsOpensOneTabFurther()
{
    TForm6& dialog = open();
    dialog.PrintOptions();
    QCOMPARE(dialog.PageControl1->currentIndex(), 1);
    dialog.RxSpeedButton4->click();
    dialog.SetOptions(); // keeps the tab
    QCOMPARE(dialog.PageControl1->currentIndex(), 1);
    dialog.PageControl1->setCurrentIndex(2);
    dialog.RxSpeedButton4->click();
    dialog.PrintOptions(); // wraps round
    QCOMPARE(dialog.PageControl1->currentIndex(), 0);
    QVERIFY(!m_main->isEnabled());
}

// Default adds ticks and takes none away. That is why the lists are emptied first: program row 2
// is not among the defaults and stays off here, though it is ticked when loaded from the starting
// settings.
void TestOptionsDialog::defaultsOnlyTick()
{
    TForm6& dialog = open();
    OptionChecks none;
    dialog.setChecks(none);
    dialog.RxSpeedButton2->click();
    QCOMPARE(dialog.checks().program,
             Program({true, true, false, true, true, true, true, true, true}));
    dialog.RxSpeedButton1->click();
    QCOMPARE(dialog.checks().printer, Printer({true, true, false, true, false, false, true}));
    // Row 4 is not a printer default; ticked by hand, it must survive a second press of Default.
    click(dialog.RxCheckListBox2, 4);
    dialog.RxSpeedButton1->click();
    QVERIFY(ticked(dialog.RxCheckListBox2, 4));
}

void TestOptionsDialog::fontAppliesAtOnce()
{
    TForm6& dialog = open();
    QSignalSpy applied(&dialog, &TForm6::settingsApplied);
    DocumentSettings& settings = m_fixture->project.settings();
    // Copied before the change, to show at the end that the table font and the print font are
    // separate.
    const FontSettings printFont = settings.printSettings.font;
    dialog.SetOptions();

    // Cancelled: nothing changes.
    dialog.RxSpeedButton5->click();
    // No font answer is queued yet, and the fixture takes that as a cancelled choice.
    QCOMPARE(settings.font.name, QString("Arial"));
    QVERIFY(!m_fixture->project.isModified());

    FontSettings chosen = settings.font;
    chosen.name = "Courier New";
    chosen.height = -15;
    // Queues the answer that the next press of the font button receives.
    m_fixture->questions.fontAnswers << chosen;
    dialog.RxSpeedButton5->click();
    QCOMPARE(settings.font, chosen);
    QVERIFY(m_fixture->project.isModified());
    // The count also covers the cancelled press, which must not have sent a signal.
    QCOMPARE(applied.size(), 1);
    dialog.RxSpeedButton4->click(); // Cancel keeps the font
    QCOMPARE(settings.font, chosen);
    QCOMPARE(settings.printSettings.font, printFont);
}

void TestOptionsDialog::helpAsksForItsTopic()
{
    TForm6& dialog = open();
    QSignalSpy help(&dialog, &TForm6::helpRequested);
    dialog.SetOptions();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The key goes to the check list, not to the dialog, so F1 must work from a control inside it.
    QTest::keyClick(dialog.RxCheckListBox1, Qt::Key_F1);
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.first().first().toInt(), 100);
}

// The first entry equal to the stored language without regard to letter case is selected, even if
// a later one matches exactly: "Deutsch" picks "deutsch" at 0. Ok then stores the list's spelling.
// Without a match the index is -1 and Ok stores an empty language. A line end at the very end adds
// no entry, while an empty line in the middle does.
void TestOptionsDialog::languageList_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("afterOk");
    QTest::newRow("current language") << QByteArray("English\r\nDeutsch\r\n") << "Deutsch"
                                      << QStringList{"English", "Deutsch"} << 1 << "Deutsch";
    QTest::newRow("letter case differs") << QByteArray("English\r\nDeutsch") << "DEUTSCH"
                                         << QStringList{"English", "Deutsch"} << 1 << "Deutsch";
    QTest::newRow("first of equal entries") << QByteArray("deutsch\nDeutsch\n") << "Deutsch"
                                            << QStringList{"deutsch", "Deutsch"} << 0 << "deutsch";
    QTest::newRow("not in the list")
        << QByteArray("English\r\n") << "Klingon" << QStringList{"English"} << -1 << "";
    QTest::newRow("empty lines are entries")
        << QByteArray("English\r\n\r\nDeutsch") << "English"
        << QStringList{"English", "", "Deutsch"} << 0 << "English";
}

void TestOptionsDialog::languageList()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, language);
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(QString, afterOk);
    // Set before open(), because the selection is checked before SetOptions is called and so must
    // already be made by construction.
    m_settings.Language = language;
    TForm6& dialog = open(file);
    QStringList shown;
    for (int i = 0; i < dialog.ComboBox1->count(); ++i)
        shown << dialog.ComboBox1->itemText(i);
    QCOMPARE(shown, entries);
    QVERIFY(!dialog.ComboBox1->isEditable());
    QCOMPARE(dialog.ComboBox1->currentIndex(), selected);
    dialog.SetOptions();
    dialog.RxSpeedButton3->click();
    QCOMPARE(m_settings.Language, afterOk);
    QVERIFY(m_fixture->questions.asked.isEmpty());
}

void TestOptionsDialog::missingLanguageListIsReported()
{
    // Offers a German title, so that an English one below proves the translation step was not
    // reached.
    GermanTranslation german(m_fixture->texts, "Options=Optionen\r\n");
    // Earlier tests leave their list in the shared folder. The dialog is built by hand here
    // because open() would write the file again.
    QFile::remove(QDir::current().filePath("language.ini"));
    m_dialog = new TForm6(m_fixture->texts, m_fixture->project, m_settings, "https://home.example/",
                          m_main.get());
    const QString path = QDir::toNativeSeparators(QDir::current().filePath("language.ini"));
    QCOMPARE(m_fixture->questions.asked, QStringList{"Cannot open file " + path + "."});
    // The rest of the creation is skipped: English texts, an empty list.
    QCOMPARE(m_dialog->windowTitle(), QString("Options"));
    QCOMPARE(m_dialog->ComboBox1->count(), 0);
    m_dialog->SetOptions();
    m_dialog->RxSpeedButton3->click();
    QCOMPARE(m_settings.Language, QString()); // English at the next start
}

// The translation is in place before open(), since the texts are checked without opening the
// dialog. One entry can serve several places: "Default" labels two buttons, "Language" a tab and a
// label.
void TestOptionsDialog::translatedTexts()
{
    GermanTranslation german(m_fixture->texts,
                             "Options=Optionen\r\nOk=OK\r\nDefault=Standard\r\n"
                             "Language=Sprache\r\nPrint Options=Druckoptionen\r\n"
                             "More language=Mehr Sprachen\r\nFit To Page=Einpassen\r\n"
                             "Show Wizard At Startup=Assistent zeigen\r\n");
    TForm6& dialog = open();
    QCOMPARE(dialog.windowTitle(), QString("Optionen"));
    QCOMPARE(dialog.RxSpeedButton3->text(), QString("OK"));
    QCOMPARE(dialog.RxSpeedButton1->text(), QString("Standard"));
    QCOMPARE(dialog.RxSpeedButton2->text(), QString("Standard"));
    QCOMPARE(dialog.PageControl1->tabText(2), QString("Sprache"));
    QCOMPARE(dialog.PageControl1->tabText(0), QString("Program")); // missing: English
    QCOMPARE(dialog.RxCheckListBox2->item(2)->text(), QString("Einpassen"));
    QCOMPARE(dialog.RxCheckListBox1->item(3)->text(), QString("Assistent zeigen"));
    // Labels are gathered by their text, in no fixed order, so the checks ask only whether a text
    // occurs.
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains("Druckoptionen"));
    QVERIFY(labels.contains("Mehr Sprachen"));
    QVERIFY(labels.contains("Sprache"));
    QVERIFY(labels.contains("https://home.example/")); // the address stays
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_options_dialog.moc"
