// The Wizard driven as a user would, on a real project with scripted
// answers to its input boxes.
#include "common/language_fixture.h"
#include "common/modal_script.h"
#include "common/project_fixture.h"
#include "common/table_text.h"
#include "core/project/project_templates.h"
#include "core/settings/program_settings.h"
#include "gui/settings/wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <memory>

using Answer = Questions::Answer;

// Each test gets a new project from init(), builds the dialog with make(), and plays one modal
// session per open() call. Inside a session next() and back() click the real buttons, while the
// name boxes take their replies from the fixture's questions.
class TestWizard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designWindow();
    void typeListAndCountBox();
    void fixedKindRunsItsTemplate();
    void backAndNextWalkThePages();
    void customProjectNamesEachColumn();
    void customFinishBackNextAsksAgain();
    void invalidCountKeepsTheNamingPage_data();
    void invalidCountKeepsTheNamingPage();
    void leavingWithoutFinishingChangesNothing_data();
    void leavingWithoutFinishingChangesNothing();
    void titleAfterTheFirstOpening();
    void checkBoxShowsAndEditsTheSetting();
    void helpAsksForItsTopic();
    void translatedTexts();

private:
    // Destroys the wizard of an earlier call, so a reference returned before must not be used
    // afterwards.
    TForm7& make(bool showWizardAtStartup = true);
    // Opens the Wizard with `kind` preselected; `steps` act while it is up.
    void open(ProjectKind kind, std::function<void()> steps);
    // The same button finishes the Wizard on its last page, so one more next() there changes the
    // project and closes the window.
    void next() { m_wizard->RxSpeedButton1->click(); }
    void back() { m_wizard->RxSpeedButton4->click(); }

    // Declared before m_wizard, so that even without cleanup() the wizard would be destroyed ahead
    // of the project it was built on.
    std::unique_ptr<ProjectFixture> m_f;
    ProgramSettings m_program;
    std::unique_ptr<TForm7> m_wizard;
};

void TestWizard::init()
{
    m_f = std::make_unique<ProjectFixture>();
    // The Music CD template gives the tests a known old table; customProjectNamesEachColumn()
    // looks for its "Track" heading.
    m_f->project.NewProject(ProjectKind::MusicCD);
}

void TestWizard::cleanup()
{
    // The wizard goes first, because it was built on the texts and the project that the fixture
    // owns.
    m_wizard.reset();
    m_f.reset();
}

TForm7& TestWizard::make(bool showWizardAtStartup)
{
    // Set on each call, since m_program is shared by all tests and the check box may have changed
    // it.
    m_program.setShowWizardAtStartup(showWizardAtStartup);
    m_wizard = std::make_unique<TForm7>(m_f->texts, m_f->project, m_program, ProjectKindCaptions());
    return *m_wizard;
}

// Returns once the session is over, so the steps may capture a test's locals by reference. The
// list of shown windows must hold "Form7" alone, which proves that the Wizard came up once and
// that no other modal window did.
void TestWizard::open(ProjectKind kind, std::function<void()> steps)
{
    ModalScript user({[&](QDialog&) { steps(); }});
    m_wizard->Open(kind);
    QCOMPARE(user.shown, QStringList{"Form7"});
}

void TestWizard::designWindow()
{
    TForm7& wizard = make();
    QCOMPARE(wizard.windowTitle(), QString("Wizard"));
    QCOMPARE(wizard.size(), QSize(416, 230));
    QVERIFY(wizard.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(wizard.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(wizard.titleText(), QString("Wizard:"));
    QCOMPARE(wizard.RxSpeedButton1->text(), QString("Next   >"));
    QCOMPARE(wizard.RxSpeedButton4->text(), QString("<   Back"));
    // Welcome is the first page, so there is nothing to go back to.
    QVERIFY(!wizard.RxSpeedButton4->isEnabled());
    QCOMPARE(wizard.ShowWizardCheckBox->text(), QString("Show Wizard At Startup"));
    QVERIFY(wizard.ShowWizardCheckBox->isChecked());
    QCOMPARE(wizard.ComboBox2->currentText(), QString("6"));
    QCOMPARE(wizard.ComboBox2->count(), 20);
    // The list offers 20 entries, but the box can be typed into, which is how counts above the
    // list or plain letters can get in.
    QVERIFY(wizard.ComboBox2->isEditable());
    QCOMPARE(wizard.page(), WizardPage::Welcome);
    QCOMPARE(wizard.findChild<QLabel*>("Image1")->pixmap().size(), QSize(113, 150));
}

// The count box matters only for a custom project, at index 6 of the list; the other kinds bring
// their own columns, so it is disabled for them.
void TestWizard::typeListAndCountBox()
{
    TForm7& wizard = make();
    QStringList kinds;
    for (int i = 0; i < wizard.ComboBox1->count(); ++i)
        kinds << wizard.ComboBox1->itemText(i);
    QCOMPARE(kinds, ProjectKindCaptions());
    QVERIFY(!wizard.ComboBox1->isEditable());

    open(ProjectKind::Custom, [&] {
        QCOMPARE(wizard.ComboBox1->currentIndex(), 6);
        QVERIFY(wizard.ComboBox2->isEnabled());
        wizard.ComboBox1->setCurrentIndex(2);
        QVERIFY(!wizard.ComboBox2->isEnabled());
    });
    // An opening with Custom preselected enables the box again, even when
    // the list already shows Custom.
    wizard.ComboBox1->setCurrentIndex(6);
    // The list already stands on 6, so selecting Custom again sends no index change. The opening
    // has to enable the box itself, and disabling it by hand makes that visible.
    wizard.ComboBox2->setEnabled(false);
    open(ProjectKind::Custom, [&] { QVERIFY(wizard.ComboBox2->isEnabled()); });
    open(ProjectKind::SoftwareCD, [&] { QVERIFY(!wizard.ComboBox2->isEnabled()); });
}

void TestWizard::fixedKindRunsItsTemplate()
{
    TForm7& wizard = make();
    Table& table = m_f->project.table();
    // With unsaved changes in the project, the checks below show that finishing asks nothing and
    // leaves the flag cleared.
    m_f->project.markModified();
    open(ProjectKind::SoftwareCD, [&] {
        next();
        // Differs from the preselected Software CD, so the headings below prove that the choice in
        // the list decides the template.
        wizard.ComboBox1->setCurrentIndex(4); // Video Tapes
        next();
        QCOMPARE(wizard.page(), WizardPage::FixedFinish);
        next();
    });
    QVERIFY(!wizard.isVisible());
    QCOMPARE(RowTexts(table, 0, 1), QStringList({"Tape", "Index", "Counter", "Length"}));
    QVERIFY(!m_f->project.isModified());
    QVERIFY(m_f->questions.asked.isEmpty()); // cleared before the template
    // Finishing resets the page at once, so the next opening does not start on the finish page.
    QCOMPARE(wizard.page(), WizardPage::Welcome);
    QVERIFY(!wizard.RxSpeedButton4->isEnabled());
}

// A fixed kind has three pages, Welcome, Type and FixedFinish, and Back retraces them one at a
// time. The start-up check box belongs to Welcome only, and the type list is gone again on the
// finish page.
void TestWizard::backAndNextWalkThePages()
{
    TForm7& wizard = make();
    open(ProjectKind::SoftwareCD, [&] {
        next();
        QCOMPARE(wizard.page(), WizardPage::Type);
        QVERIFY(wizard.ComboBox1->isVisible());
        QVERIFY(!wizard.ShowWizardCheckBox->isVisible());
        QVERIFY(wizard.RxSpeedButton4->isEnabled());
        back();
        QCOMPARE(wizard.page(), WizardPage::Welcome);
        QVERIFY(wizard.ShowWizardCheckBox->isVisible());
        QVERIFY(!wizard.RxSpeedButton4->isEnabled());
        next();
        next();
        QCOMPARE(wizard.page(), WizardPage::FixedFinish);
        QVERIFY(!wizard.ComboBox1->isVisible());
        back();
        QCOMPARE(wizard.page(), WizardPage::Type);
        QCOMPARE(wizard.titleText(), QString("Type of Project"));
    });
    // Closed without finishing: every opening starts on the Welcome page.
    QCOMPARE(wizard.page(), WizardPage::Welcome);
}

void TestWizard::customProjectNamesEachColumn()
{
    TForm7& wizard = make();
    Project& project = m_f->project;
    Table& table = project.table();
    // A file name and the change flag are set up first, so that the test can see finishing clear
    // both.
    project.setFileName("/data/opened.qlx");
    QSignalSpy status(&project, &Project::statusTextChanged);
    QSignalSpy shows(&project, &Project::showRequested);
    project.markModified();
    // "Title", then Cancel (the box gives its proposal back), then "Year".
    m_f->questions.textAnswers << "Title"
                               << "Column 2"
                               << "Year";

    open(ProjectKind::Custom, [&] {
        next();
        wizard.ComboBox2->setCurrentText("3");
        next();
        QCOMPARE(wizard.page(), WizardPage::Naming);
        // This single press asks for all three names in a row and then moves to the finish page.
        next();
        QCOMPARE(wizard.page(), WizardPage::CustomFinish);
        // The names wait for the finish; the project is still the old one.
        QCOMPARE(table.cell(1, 0), QString("Track"));
        QVERIFY(project.isModified());
        next();
    });
    QVERIFY(!wizard.isVisible());
    // Column 0 stands in front of the named ones and is counted too: 3 + 1 = 4.
    QCOMPARE(table.columnCount(), 4);
    // The first named column gets a width of its own; the second has the table's default.
    QCOMPARE(table.columnWidth(1), 100);
    QCOMPARE(table.columnWidth(2), Table::kDefaultColumnWidth);
    // The same prompt three times, once per column, and no question about the unsaved changes.
    QCOMPARE(m_f->questions.asked, QStringList(3, "Please Enter Column Name:"));
    QCOMPARE(RowTexts(table, 0, 1), QStringList({"Title", "Column 2", "Year"}));
    QVERIFY(!project.isModified());
    QVERIFY(project.fileName().isEmpty()); // Save asks for a new name
    QCOMPARE(project.title(), QString("New Project"));
    // Only the last signal is compared, as the status text may change more than once on the way.
    QCOMPARE(status.last().first().toString(), QString("New Project"));
    QCOMPARE(shows.last().first().toBool(), false);
    QCOMPARE(wizard.ComboBox2->currentText(), QString("3")); // kept for next time
}

// The first pass takes "A" and "B". Going back and pressing Next again asks anew and takes "C" and
// "D", which replace the first pair instead of being added to it.
void TestWizard::customFinishBackNextAsksAgain()
{
    TForm7& wizard = make();
    m_f->questions.textAnswers << "A"
                               << "B"
                               << "C"
                               << "D";
    open(ProjectKind::Custom, [&] {
        next();
        wizard.ComboBox2->setCurrentText("2");
        next();
        next();
        back();
        QCOMPARE(wizard.page(), WizardPage::Naming);
        next();
        QCOMPARE(wizard.page(), WizardPage::CustomFinish);
        next();
    });
    QCOMPARE(RowTexts(m_f->project.table(), 0, 1), QStringList({"C", "D"}));
}

// The rows cover the ways a count can fail: text that is no integer, a number below 1 and a number
// above 100.
void TestWizard::invalidCountKeepsTheNamingPage_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "abc"
                             << "'abc' is not a valid integer value.";
    QTest::newRow("zero") << "0"
                          << "The number of columns must be from 1 to 100.";
    QTest::newRow("huge") << "100000"
                          << "The number of columns must be from 1 to 100.";
}

void TestWizard::invalidCountKeepsTheNamingPage()
{
    QFETCH(QString, count);
    QFETCH(QString, message);
    TForm7& wizard = make();
    const QStringList before = RowsOf(m_f->project.table());
    open(ProjectKind::Custom, [&] {
        next();
        wizard.ComboBox2->setCurrentText(count);
        // Leaving the Type page does not check the count; the next press, which would start asking
        // for names, does.
        next();
        next();
        QCOMPARE(wizard.page(), WizardPage::Naming);
        QVERIFY(wizard.isVisible());
        // Messages and questions are recorded in one list, so a single entry also proves that no
        // column name was asked before the count was refused.
        QCOMPARE(m_f->questions.asked, QStringList{message});
        QCOMPARE(RowsOf(m_f->project.table()), before);
    });
}

// Three ways out times four situations make 12 rows. Presses lead from Welcome (0) to Type (1),
// Naming (2) and the custom finish (3).
void TestWizard::leavingWithoutFinishingChangesNothing_data()
{
    QTest::addColumn<QString>("exit");    // "cancel", "escape" or "close"
    QTest::addColumn<int>("nextPresses"); // from the Welcome page, the custom kind chosen
    QTest::addColumn<bool>("modified");
    for (const char* exit : {"cancel", "escape", "close"}) {
        QTest::addRow("%s on Welcome, saved", exit) << exit << 0 << false;
        QTest::addRow("%s on Type, unsaved", exit) << exit << 1 << true;
        // The names were asked already; the table still holds the old project.
        QTest::addRow("%s on Custom finish, unsaved", exit) << exit << 3 << true;
        QTest::addRow("%s on Custom finish, saved", exit) << exit << 3 << false;
    }
}

// Cancel, Escape and a close by the window system ask nothing and leave the
// project as it was: table, file name, title, change flag and history.
void TestWizard::leavingWithoutFinishingChangesNothing()
{
    QFETCH(QString, exit);
    QFETCH(int, nextPresses);
    QFETCH(bool, modified);
    TForm7& wizard = make();
    Project& project = m_f->project;
    // The edit gives the table and the undo caption something to lose if leaving were to reset the
    // project.
    project.EditCell(2, 1, "typed");
    project.setFileName("/data/w.qlx");
    // Comes after the edit and the file name, so that neither of them can alter the flag the row
    // asks for.
    setModified(project, modified);
    const QStringList rows = RowsOf(project.table());
    const QString title = project.title();
    const QString undo = project.undoCaption();
    // The spies start after the preparation, so signals from the edit above do not count and the
    // lists must stay empty.
    QSignalSpy changes(&project, &Project::tableChanged);
    QSignalSpy shows(&project, &Project::showRequested);
    m_f->questions.textAnswers << "A"
                               << "B";
    open(ProjectKind::Custom, [&] {
        // The count can be set while Welcome is still showing; it is used only by rows that press
        // Next three times.
        wizard.ComboBox2->setCurrentText("2");
        for (int i = 0; i < nextPresses; ++i)
            next();
        if (exit == "cancel")
            wizard.RxSpeedButton2->click();
        else if (exit == "escape")
            QTest::keyClick(&wizard, Qt::Key_Escape);
        else
            wizard.close();
        // Checked inside the session, so it is the exit under test that closed the window.
        QVERIFY(!wizard.isVisible());
    });
    QCOMPARE(RowsOf(project.table()), rows);
    QCOMPARE(project.fileName(), QString("/data/w.qlx"));
    QCOMPARE(project.title(), title);
    QCOMPARE(project.isModified(), modified);
    QCOMPARE(project.undoCaption(), undo);
    QVERIFY(changes.isEmpty());
    QVERIFY(shows.isEmpty());
    // Three presses pass the Naming page, which asks for two names as the count is 2. In the other
    // rows nothing is asked, not even about unsaved changes.
    QCOMPARE(m_f->questions.asked.size(), nextPresses == 3 ? 2 : 0); // the names only
    QCOMPARE(wizard.page(), WizardPage::Welcome);
}

// The heading has its colon only during the first opening of a wizard object, so both sessions
// must use the same one; another make() would start over with "Wizard:".
void TestWizard::titleAfterTheFirstOpening()
{
    TForm7& wizard = make();
    open(ProjectKind::SoftwareCD, [&] { QCOMPARE(wizard.titleText(), QString("Wizard:")); });
    open(ProjectKind::SoftwareCD, [&] {
        QCOMPARE(wizard.titleText(), QString("Wizard"));
        next();
        QCOMPARE(wizard.titleText(), QString("Type of Project"));
    });
}

void TestWizard::checkBoxShowsAndEditsTheSetting()
{
    // Runs both ways, with a new wizard each time. For true, the box starts ticked, the step
    // unticks it, the setting becomes false, and the second opening of the same wizard shows it
    // unticked.
    for (const bool atStartup : {true, false}) {
        TForm7& wizard = make(atStartup);
        open(ProjectKind::SoftwareCD, [&] {
            QCOMPARE(wizard.ShowWizardCheckBox->isChecked(), atStartup);
            // A change made in code is enough to reach the setting; no mouse click is needed here.
            wizard.ShowWizardCheckBox->setChecked(!atStartup);
        });
        // The change is the program's setting, which the next opening shows.
        QCOMPARE(m_program.showWizardAtStartup(), !atStartup);
        open(ProjectKind::SoftwareCD,
             [&] { QCOMPARE(wizard.ShowWizardCheckBox->isChecked(), !atStartup); });
    }
}

void TestWizard::helpAsksForItsTopic()
{
    TForm7& wizard = make();
    QSignalSpy help(&wizard, &TForm7::helpRequested);
    open(ProjectKind::SoftwareCD, [&] {
        wizard.activateWindow();
        // Qt matches window shortcuts only while the window is active, so F1 is sent after
        // activation is confirmed.
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        QTest::keyClick(wizard.ComboBox1, Qt::Key_F1);
        QCOMPARE(help.size(), 1);
        // The signal carries the number of the help topic as its first argument.
        QCOMPARE(help.first().first().toInt(), 260);
    });
}

void TestWizard::translatedTexts()
{
    // Installed before make(), because the captions are read while the wizard is built. The cut
    // after \xbc keeps the "c" of "ck" out of the hex escape; "\xa4hlen" needs none, as "h" is not
    // a hex digit.
    GermanTranslation german(m_f->texts,
                             "Wizard=Assistent\r\nNext=Weiter\r\nBack=Zur\xc3\xbc"
                             "ck\r\n"
                             "Select the type of project you want to create=Art w\xc3\xa4hlen\r\n"
                             "Type of Project=Projektart\r\nColumn Name=Spaltenname\r\n"
                             "Please Enter Column Name:=Name:\r\nColumn=Spalte\r\n"
                             "The Wizard will=Willkommen\r\n");
    TForm7& wizard = make();
    QCOMPARE(wizard.windowTitle(), QString("Assistent"));
    QCOMPARE(wizard.titleText(), QString("Assistent"));
    QCOMPARE(wizard.RxSpeedButton1->text(), QString("Weiter"));
    QCOMPARE(wizard.RxSpeedButton4->text(), QString("Zurück"));
    QCOMPARE(wizard.RxSpeedButton2->text(), QString("Cancel")); // missing: English
    QVERIFY(!wizard.ShowWizardCheckBox->text().isEmpty());
    QStringList labels;
    for (const QLabel* label : wizard.findChildren<QLabel*>())
        labels << label->text();
    // The wizard puts the number in front itself; the translation holds only the words after it.
    QVERIFY(labels.contains("1. Art wählen"));
    // Hint 2 is missing: its number and the English hint.
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QString& text) {
        // "2. " is three characters long, so a longer text means that a hint really follows the
        // number.
        return text.startsWith("2. ") && text.size() > 3;
    }));
    QVERIFY(labels.contains("Willkommen"));

    open(ProjectKind::Custom, [&] {
        next();
        QCOMPARE(wizard.titleText(), QString("Projektart"));
        wizard.ComboBox2->setCurrentText("1");
        next();
        next();
        next();
    });
    QCOMPARE(m_f->questions.asked, QStringList{"Name:"});
    // No answer was queued, so the column keeps the proposed name, built from the translated
    // "Column" and the column's number.
    QCOMPARE(m_f->project.table().cell(1, 0), QString("Spalte 1"));
}

QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
