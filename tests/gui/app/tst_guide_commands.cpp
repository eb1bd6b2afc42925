// The main window's guidance commands on the running program: the Wizard,
// Custom Project, Set Options, Print Options, Tip of the Day and About.
#include "common/modal_script.h"
#include "common/scripted_questions.h"
#include "common/table_text.h"
#include "common/temporary_settings.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/document/document_window.h"
#include "gui/settings/about_box.h"
#include "gui/settings/options_dialog.h"
#include "gui/settings/tip_of_day.h"
#include "gui/settings/wizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using Answer = Questions::Answer;

// Each test works on a complete set of windows built by CreateWindows and starts commands through
// their actions or toolbar buttons. A command that opens a modal dialog does not return until the
// dialog is left, so the test hands its steps to a ModalScript beforehand and checks the results
// afterwards. Answers to questions are queued in m_questions in the same way, and the questions
// that were asked are read back from it.
class TestGuideCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wizardCommand_data();
    void wizardCommand();
    void wizardLeftWithoutFinishing_data();
    void wizardLeftWithoutFinishing();
    void wizardCommandKeptWhenTheUserSaysNo();
    void customProjectPreselectsCustom();
    void setOptionsAndPrintOptions();
    void optionsOkRedrawsTheTable();
    void tipOfDayFollowsTheOption();
    void aboutMakesANewBoxEachTime();

private:
    // The name must be that of an existing action, because findChild returns null when nothing
    // matches.
    void trigger(const char* name) { m_form->findChild<QAction*>(name)->trigger(); }
    QToolButton* button(const char* name) { return m_form->findChild<QToolButton*>(name); }

    // Declared before m_form, so that even implicit destruction, which runs in reverse order,
    // takes the windows down first.
    std::unique_ptr<ScriptedQuestions> m_questions;
    std::unique_ptr<TForm1> m_form;
};

void TestGuideCommands::init()
{
    // The settings go first, so that windows built below do not start with options stored by an
    // earlier test, such as the "yes" for ShowWizard.
    TemporarySettings::clear();
    // The scripted questions are in place before the windows exist, so a question raised during
    // start-up would meet them too.
    m_questions = std::make_unique<ScriptedQuestions>();
    m_form.reset(CreateWindows());
}

void TestGuideCommands::cleanup()
{
    // The windows go before the questions, so the script is still there for whatever they do while
    // closing.
    m_form.reset();
    m_questions.reset();
}

void TestGuideCommands::wizardCommand_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("File > Project Wizard") << "Wizard1";
    QTest::newRow("toolbar") << "SpeedItem18";
}

void TestGuideCommands::wizardCommand()
{
    QFETCH(QString, from);
    Table& table = m_form->project().table();
    // Cells are addressed by column and then row. Writing straight to the table is paired with
    // markModified, which makes the project count as unsaved and so brings up the question.
    table.setCell(2, 1, "typed");
    m_form->project().markModified();
    m_questions->confirmAnswers << Answer::Yes;
    // The starting values are the opposite of what is expected, or impossible, so the checks fail
    // if the dialog step never runs.
    bool minimized = true;
    QString typed;
    int preselected = -1;
    // This step runs while trigger() or click() below is still waiting for the dialog, hence the
    // copies into outer variables. Three presses of the same button take the Wizard to its end,
    // with the project type picked after the first.
    ModalScript user({[&](QDialog&) {
        minimized = m_form->Form2->isMinimized();
        typed = table.cell(2, 1);
        preselected = m_form->Form7->ComboBox1->currentIndex();
        m_form->Form7->RxSpeedButton1->click();
        m_form->Form7->ComboBox1->setCurrentIndex(1); // Music CD
        m_form->Form7->RxSpeedButton1->click();
        m_form->Form7->RxSpeedButton1->click();
    }});
    if (from == "Wizard1")
        trigger("Wizard1");
    else
        button("SpeedItem18")->click();
    QCOMPARE(user.shown, QStringList{"Form7"});
    // While the Wizard is open, the project is still there as it was.
    QVERIFY(!minimized);
    QCOMPARE(typed, QString("typed"));
    QCOMPARE(preselected, 0);
    QCOMPARE(m_questions->asked, QStringList{"Project unsaved, are you sure?"});
    // Row 0 holds the column headings, so the first data column is now headed "Track" and the
    // typed table has been replaced.
    QCOMPARE(table.cell(1, 0), QString("Track"));
    QVERIFY(!m_form->project().isModified());
}

void TestGuideCommands::wizardLeftWithoutFinishing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<bool>("modified");
    // Three commands, three ways out and two states give 18 rows, each named after its
    // combination, for example "Wizard1, escape, unsaved".
    for (const char* command : {"Wizard1", "SpeedItem18", "CustomIndex1"})
        for (const char* exit : {"cancel", "escape", "close"})
            for (const bool modified : {false, true})
                QTest::addRow("%s, %s, %s", command, exit, modified ? "unsaved" : "saved")
                    << command << exit << modified;
}

// A saved catalogue, changed or not: the Wizard opened from the menu, the
// toolbar or New Project > Custom Project and left without finishing leaves
// it exactly as it was, so the next Save writes the user's table.
void TestGuideCommands::wizardLeftWithoutFinishing()
{
    QFETCH(QString, command);
    QFETCH(QString, exit);
    QFETCH(bool, modified);
    QTemporaryDir folder;
    const QString file = folder.filePath("w.qlx");
    Project& project = m_form->project();
    // The edit goes through the project and not straight to the table, so that the undo caption
    // and the modified state compared later come from a real edit.
    project.EditCell(2, 1, "saved text");
    project.SaveAs(file);
    // This second edit comes after the save, so the table now differs from the file; without it
    // the project stays saved.
    if (modified)
        project.EditCell(2, 1, "unsaved text");
    // The answer is queued for the saved rows as well, where no question is expected and it stays
    // unused.
    m_questions->confirmAnswers << Answer::Yes;
    // These snapshots are taken before the command starts, so that the checks compare the project
    // with itself and not with fixed texts.
    const QStringList rows = RowsOf(project.table());
    const QString undo = project.undoCaption();
    const QString mainTitle = m_form->windowTitle();
    ModalScript user({[&](QDialog&) {
        TForm7& wizard = *m_form->Form7;
        // One press moves the Wizard on before it is left, so the exit is tried from midway and
        // not from the opening page.
        wizard.RxSpeedButton1->click();
        if (exit == "cancel")
            wizard.RxSpeedButton2->click();
        else if (exit == "escape")
            QTest::keyClick(&wizard, Qt::Key_Escape);
        else
            wizard.close();
    }});
    if (command == "SpeedItem18")
        button("SpeedItem18")->click();
    else
        trigger(command.toLatin1().constData());
    QCOMPARE(user.shown, QStringList{"Form7"});
    QCOMPARE(m_questions->asked.size(), modified ? 1 : 0);
    QCOMPARE(RowsOf(project.table()), rows);
    QCOMPARE(project.fileName(), file);
    QCOMPARE(project.title(), QString("w"));
    // The star belongs to the window's caption and not to the title: for w.qlx it reads "w*" when
    // unsaved and "w" when saved.
    QCOMPARE(m_form->Form2->shownCaption(), modified ? project.title() + "*" : project.title());
    QCOMPARE(m_form->windowTitle(), mainTitle);
    QCOMPARE(project.isModified(), modified);
    QCOMPARE(project.undoCaption(), undo);
    QVERIFY(!m_form->Form2->isMinimized());
}

void TestGuideCommands::wizardCommandKeptWhenTheUserSaysNo()
{
    Table& table = m_form->project().table();
    table.setCell(2, 1, "typed");
    m_form->project().markModified();
    m_questions->confirmAnswers << Answer::No;
    // A script without steps still records the dialogs that open, so an empty list proves that the
    // answer No stopped the command before the Wizard.
    ModalScript user;
    trigger("Wizard1");
    QVERIFY(user.shown.isEmpty());
    QCOMPARE(table.cell(2, 1), QString("typed"));
    QVERIFY(!m_form->Form2->isMinimized());
}

void TestGuideCommands::customProjectPreselectsCustom()
{
    // An earlier Wizard run left the count box disabled.
    ModalScript user;
    trigger("Wizard1");
    QVERIFY(!m_form->Form7->ComboBox2->isEnabled());
    // The project is marked only after the first run, so that run raises no question and the
    // queued Yes is left for the second.
    m_form->project().markModified();
    m_questions->confirmAnswers << Answer::Yes;
    bool countEnabled = false;
    int preselected = -1;
    // The step is added after the first run so that it meets the second Wizard and not the first.
    user.then([&](QDialog&) {
        countEnabled = m_form->Form7->ComboBox2->isEnabled();
        preselected = m_form->Form7->ComboBox1->currentIndex();
        m_form->Form7->RxSpeedButton1->click();
        // The count of 2 matches the two names queued below. They may be queued after this step is
        // written, because it runs only once the command is triggered.
        m_form->Form7->ComboBox2->setCurrentText("2");
        for (int i = 0; i < 3; ++i)
            m_form->Form7->RxSpeedButton1->click();
    });
    m_questions->textAnswers << "Disc"
                             << "Notes";
    m_form->findChild<QAction*>("CustomIndex2")->trigger(); // the drop-down's item
    QVERIFY(countEnabled);
    // Index 6 is the Custom entry; the plain Wizard command starts at index 0, as wizardCommand
    // checks.
    QCOMPARE(preselected, 6);
    // The question came before the Wizard, which then found nothing unsaved.
    QCOMPARE(m_questions->asked.first(), QString("Project unsaved, are you sure?"));
    QCOMPARE(RowTexts(m_form->project().table(), 0, 1), QStringList({"Disc", "Notes"}));
    QVERIFY(!m_form->project().isModified());
    // The check is repeated until it holds, since a change of window state may need the event loop
    // to run.
    QTRY_VERIFY(m_form->Form2->isMaximized());
}

void TestGuideCommands::setOptionsAndPrintOptions()
{
    TForm6& options = *m_form->Form6;
    trigger("SetOptions1");
    // Unlike the Wizard, Options lets trigger() return while it is open, so no ModalScript is
    // needed. It blocks the main window by disabling it, and each closing must enable it again.
    QVERIFY(options.isVisible());
    QVERIFY(!m_form->isEnabled());
    QCOMPARE(options.PageControl1->currentIndex(), 0);
    options.RxSpeedButton4->click();
    QVERIFY(m_form->isEnabled());

    trigger("PrintOptions1");
    // Both commands share one window and differ in the page they open: 0 for Set Options, 1 for
    // Print Options and its toolbar button.
    QCOMPARE(options.PageControl1->currentIndex(), 1);
    options.RxSpeedButton4->click();
    button("SpeedItem15")->click();
    QCOMPARE(options.PageControl1->currentIndex(), 1);
    QVERIFY(options.isVisible());
    // Item 3 is the program's "ShowWizard", unset at first; the Wizard's
    // box shows what Options made of it.
    QVERIFY(!options.checks().program[kShowWizardOption]);
    options.RxCheckListBox1->item(kShowWizardOption)->setCheckState(Qt::Checked);
    options.RxSpeedButton3->click();
    QCOMPARE(m_form->Settings.ShowWizard, QStringLiteral("yes"));
    QVERIFY(m_form->isEnabled());
    // Calling FormShow directly refreshes the Wizard's box from the settings without opening the
    // dialog, which would wait for the user.
    m_form->Form7->FormShow();
    QVERIFY(m_form->Form7->ShowWizardCheckBox->isChecked());
}

void TestGuideCommands::optionsOkRedrawsTheTable()
{
    TForm6& options = *m_form->Form6;
    // Only the name is changed in a copy of the current font, so a redraw can be told by the
    // family alone.
    FontSettings chosen = m_form->project().settings().font;
    chosen.name = "Courier New";
    m_questions->fontAnswers << chosen;
    trigger("SetOptions1");
    options.RxSpeedButton5->click();
    // The grid's font and the modified flag are checked before RxSpeedButton4 is pressed, so
    // closing Options cannot be what brings the change about.
    QCOMPARE(m_form->Form2->findChild<QWidget*>("StringGrid1")->font().family(),
             QString("Courier New"));
    QVERIFY(m_form->project().isModified());
    options.RxSpeedButton4->click();
}

void TestGuideCommands::tipOfDayFollowsTheOption()
{
    // The option is switched off while the local starts as true, so the final check passes only if
    // the box was read and follows the option.
    m_form->project().settings().showTipAtStartup = false;
    bool ticked = true;
    ModalScript user({[&](QDialog&) { ticked = m_form->TipOfDay->CheckBox1->isChecked(); }});
    trigger("TipOfDay1");
    QCOMPARE(user.shown, QStringList{"TipOfDay"});
    QVERIFY(!ticked);
    // Start-up showed tip 2 already; this opening shows the next one.
    QCOMPARE(m_form->TipOfDay->tipNumber(), QString("3"));
}

void TestGuideCommands::aboutMakesANewBoxEachTime()
{
    QList<QDialog*> boxes;
    // Only the second step presses the box's own button. The cast holds because both dialogs are
    // About boxes, which the recorded "Form5" names confirm.
    ModalScript user({[&](QDialog& box) { boxes << &box; },
                      [&](QDialog& box) {
                          boxes << &box;
                          static_cast<TForm5&>(box).RxSpeedButton4->click();
                      }});
    trigger("About1");
    trigger("About1");
    QCOMPARE(user.shown, QStringList({"Form5", "Form5"}));
    QCOMPARE(boxes.size(), 2);
    // Different addresses prove two boxes only because the first has not been deleted; a freed
    // address could be used again. The count of the main window's children below confirms that
    // both still exist.
    QVERIFY(boxes[0] != boxes[1]);
    QCOMPARE(m_form->findChildren<TForm5*>().size(), 2); // kept until the program ends
    QVERIFY(!boxes[1]->isVisible());
}

QTEST_MAIN(TestGuideCommands)
#include "tst_guide_commands.moc"
