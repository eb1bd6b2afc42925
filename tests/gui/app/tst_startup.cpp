// Start-up, closing and quitting with real settings files under a temporary
// XDG_CONFIG_HOME, and the questions answered by a script.
#include "common/modal_script.h"
#include "common/scripted_questions.h"
#include "common/table_text.h"
#include "core/settings/option_checks.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"
#include "gui/app/dialog_questions.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"
#include "gui/settings/options_dialog.h"
#include "gui/settings/tip_of_day.h"
#include "gui/settings/wizard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The English text, which the program also uses when no translation is active.
const QString kQuitQuestion = QStringLiteral("Project unsaved, are you sure you want to quit?");

// Opens the settings anew for each call, so it sees what has been written and not what a window
// holds in memory. The default "<missing>" keeps an absent value apart from an empty one.
QString stored(const QString& section, const QString& name)
{
    return SettingsStore().ReadValue(section, name, QStringLiteral("<missing>"));
}

void store(const QString& section, const QString& name, const QString& text)
{
    SettingsStore settings;
    settings.WriteValue(section, name, text);
    // Writes the value out, so the window created next finds it through its own access to the
    // settings.
    settings.sync();
}

} // namespace

// Each test begins without a settings file, stores the values it needs and then calls start().
// Afterwards it compares the window, the questions asked and the stored values.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void applicationTitleAndHelpFile();
    void windowsCreatedOnceInOrder();
    void firstStartGivesASoftwareCdProject();
    void storedShowCmdAppliedAtFirstShowing_data();
    void storedShowCmdAppliedAtFirstShowing();
    void recentFilesReadAtStart();
    void storedDocumentSettingsApplied();
    void showWizardValue_data();
    void showWizardValue();
    void languageOtherThanEnglishTranslates_data();
    void languageOtherThanEnglishTranslates();
    void startupGuidance_data();
    void startupGuidance();
    void wizardAtStartupMakesTheChosenProject();
    void wizardAtStartupLeftKeepsTheSoftwareCdProject_data();
    void wizardAtStartupLeftKeepsTheSoftwareCdProject();

    void closeUnsavedAnsweredNoWritesOnlyTheDocumentStore();
    void closeUnsavedAnsweredYesWritesEverything();
    void closeWithNothingUnsavedAsksNothing();
    void wizardBoxDecidesShowWizard();
    void documentCloseButtonSavesItsStore();
    void storesSaveAtProgramEndOnlyWhenUnsaved();
    void quitAsksOnceAndRunsTheCloseSteps();
    void quitAnsweredNoChangesNothing();

private:
    TForm1& start();
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<ScriptedQuestions> m_questions;
    int m_endProgramCalls = 0;
    QTemporaryDir m_workDir;
};

void TestStartup::initTestCase()
{
    // The language file is looked for in the current folder.
    QVERIFY(m_workDir.isValid());
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    // The Options dialog reads the language list at start-up.
    QFile list(m_workDir.filePath(QStringLiteral("language.ini")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("English\r\nDeutsch\r\n");
    InitializeApplication();
}

void TestStartup::init()
{
    // Both files would carry over from one test to the next: the settings written by a closed
    // window, and the language file made by the translation tests. They are removed before the
    // window is created, since it reads them at start-up.
    QFile::remove(SettingsStore().fileName());
    QFile::remove(m_workDir.filePath(QStringLiteral("quellary.lng")));
    m_endProgramCalls = 0;
    m_questions = std::make_unique<ScriptedQuestions>();
}

void TestStartup::cleanup()
{
    m_form.reset();
    m_questions.reset();
}

// CreateWindows() runs before reset() deletes a former window, so a test that starts twice first
// resets m_form itself to avoid having two at once. EndProgram is replaced after start-up, when
// the window can be reached.
TForm1& TestStartup::start()
{
    m_form.reset(CreateWindows());
    m_form->EndProgram = [this] { ++m_endProgramCalls; };
    return *m_form;
}

// What a user sees of the application title: the frame's caption and the
// caption of the program's message boxes.
void TestStartup::applicationTitleAndHelpFile()
{
    TForm1& form = start();
    QCOMPARE(form.windowTitle().section(QLatin1Char(' '), 0, 0), QStringLiteral("Quellary"));
    QString boxCaption;
    // Queued first, because information() blocks until the box is closed; the timer fires in the
    // box's own event loop. If no box is up, boxCaption stays empty and the comparison fails.
    QTimer::singleShot(0, [&boxCaption] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        boxCaption = box->windowTitle();
        box->close();
    });
    DialogQuestions().information(QStringLiteral("Finished"));
    QCOMPARE(boxCaption, QStringLiteral("Quellary"));
}

namespace {

// Notes which dialogs of the main window exist when the document window's
// grid is first shown, i.e. during the document window's first showing.
class FirstShowingWitness : public QObject
{
public:
    QStringList dialogsAtFirstShowing;
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application-wide filter sees the events of every object, so the first showing of the
        // grid is picked out by name, and `seen` makes later showings count for nothing.
        if (!seen && event->type() == QEvent::Show &&
            watched->objectName() == QLatin1String("StringGrid1")) {
            seen = true;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("Form1"))
                    for (QDialog* dialog : top->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
                        dialogsAtFirstShowing << dialog->objectName();
        }
        // Passes each event on, so watching does not change the start-up.
        return false;
    }
};

} // namespace

void TestStartup::windowsCreatedOnceInOrder()
{
    FirstShowingWitness witness;
    // Installed before start(), because the document window is first shown while the windows are
    // still being created.
    qApp->installEventFilter(&witness);
    TForm1& form = start();
    qApp->removeEventFilter(&witness);
    // The document window is shown after Tip of the Day and the Wizard were
    // made and before any later window exists.
    QVERIFY(witness.seen);
    // The later dialogs are absent from this list, which proves that they were made after the
    // document window was shown.
    QCOMPARE(witness.dialogsAtFirstShowing, QStringList({"TipOfDay", "Form7"}));
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    // The maximized document window adds its caption, as MDI frames do.
    QVERIFY(form.windowTitle().startsWith(QLatin1String("Quellary")));
    QStringList dialogs;
    // children() lists the objects in the order in which they were added, so the names come out in
    // the order of creation.
    for (QObject* child : form.children()) {
        if (qobject_cast<QDialog*>(child))
            dialogs << child->objectName();
    }
    // The document window sits between the Wizard and Read Disk, inside
    // the MDI area.
    QCOMPARE(dialogs, QStringList({"TipOfDay", "Form7", "Form3", "Form4", "ReadMusicCD", "Form6"}));
    for (QObject* child : form.children()) {
        if (auto* dialog = qobject_cast<QDialog*>(child))
            QVERIFY(!dialog->isVisible());
    }
    QCOMPARE(form.findChild<QMdiArea*>("MdiArea")->subWindowList().size(), 1);
    QCOMPARE(form.findChild<QMdiArea*>("MdiArea")->subWindowList().first(), form.Form2);
    QCOMPARE(form.Form2->objectName(), QStringLiteral("Form2"));
    QVERIFY(form.Form2->isMaximized());
    QVERIFY(form.isVisible());
}

void TestStartup::firstStartGivesASoftwareCdProject()
{
    TForm1& form = start();
    QCOMPARE(form.Language(), QStringLiteral("English"));
    QVERIFY(!form.texts().TranslationActive);
    QCOMPARE(form.texts().MessageTexts.MsgQuitUnsaved, kQuitQuestion);
    QVERIFY(!form.Settings.showWizardAtStartup());
    QVERIFY(!form.isMaximized() && !form.isMinimized());

    const Table& table = form.project().table();
    // The six columns include the number column 0, and the two rows are the name row and one empty
    // data row.
    QCOMPARE(table.columnCount(), 6);
    QCOMPARE(table.rowCount(), 2);
    const QStringList headers{"CD", "File Name", "File Size", "File Path", "Description"};
    const QList<int> widths{100, 100, 80, 180, 220};
    // Starts at 1 to pass over the number column, so column 1 goes with entry 0 of both lists.
    for (int column = 1; column < 6; ++column) {
        QCOMPARE(table.cell(column, 0), headers.at(column - 1));
        QCOMPARE(table.columnWidth(column), widths.at(column - 1));
    }
    QCOMPARE(table.cell(0, 1), QStringLiteral("1"));
    QCOMPARE(table.columnWidth(0), 40);
    QVERIFY(form.Form2->StringGrid1->isVisible());
    QVERIFY(!form.project().isModified());
    QCOMPARE(form.StatusText(), QStringLiteral("New Project"));
    QVERIFY(m_questions->asked.isEmpty());
}

void TestStartup::storedShowCmdAppliedAtFirstShowing_data()
{
    QTest::addColumn<QString>("showCmd");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("3 maximized") << "3" << Qt::WindowMaximized;
    QTest::newRow("2 minimized") << "2" << Qt::WindowMinimized;
    QTest::newRow("1 normal") << "1" << Qt::WindowNoState;
    QTest::newRow("4 normal") << "4" << Qt::WindowNoState;
    // The empty text stands for a value that is not stored at all.
    QTest::newRow("missing normal") << "" << Qt::WindowNoState;
}

void TestStartup::storedShowCmdAppliedAtFirstShowing()
{
    QFETCH(QString, showCmd);
    QFETCH(Qt::WindowState, state);
    if (!showCmd.isEmpty())
        store(kFormStateSection, QStringLiteral("ShowCmd"), showCmd);
    TForm1& form = start();
    // windowState() may carry other flags as well, such as the one for the active window, so it is
    // reduced to the two that matter here.
    QCOMPARE(form.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized),
             Qt::WindowStates(state));
}

void TestStartup::recentFilesReadAtStart()
{
    store(kRecentFilesSection, QStringLiteral("Item_0"), QStringLiteral("/data/music.qlx"));
    store(kRecentFilesSection, QStringLiteral("Item_1"), QStringLiteral("/data/tapes.qlx"));
    TForm1& form = start();
    QCOMPARE(form.Recent.items(), QStringList({"/data/music.qlx", "/data/tapes.qlx"}));
}

void TestStartup::storedDocumentSettingsApplied()
{
    // "False" here and "false" below: both spellings have to be read as off.
    store(kPropertiesSection, QStringLiteral("StringGrid1_LookupHistory"), QStringLiteral("False"));
    store(kPropertiesSection, QStringLiteral("StringGrid1_FontName"),
          QStringLiteral("Courier New"));
    store(kPropertiesSection, QStringLiteral("CheckBox3_Checked"), QStringLiteral("false"));
    TForm1& form = start();
    const StringGrid& grid = *form.Form2->StringGrid1;
    QVERIFY(!form.project().settings().lookupHistory);
    // Neither this setting nor showTipAtStartup below was stored, so both keep their default,
    // which is on.
    QVERIFY(form.project().settings().selectionRectangle);
    QCOMPARE(grid.font().family(), QStringLiteral("Courier New"));
    QVERIFY(!form.project().settings().autoSizeAfterReadDisk);
    QVERIFY(form.project().settings().showTipAtStartup);
}

void TestStartup::showWizardValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("showWizard");
    QTest::newRow("yes") << "yes" << true;
    // The comparison is exact: "Yes" with a capital letter does not open the Wizard.
    QTest::newRow("Yes") << "Yes" << false;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("missing") << "" << false;
}

void TestStartup::showWizardValue()
{
    QFETCH(QString, value);
    QFETCH(bool, showWizard);
    if (!value.isEmpty())
        store(kPropertiesSection, QStringLiteral("ShowWizard"), value);
    TForm1& form = start();
    QCOMPARE(form.Settings.showWizardAtStartup(), showWizard);
    // Either way start-up ends on a fresh Software CD project.
    QCOMPARE(form.project().table().cell(1, 0), QStringLiteral("CD"));
    QVERIFY(!form.project().isModified());

    // The Wizard's box and Options show the value as read, and a run in
    // which the user changes nothing stores it unchanged.
    QCOMPARE(form.Form7->ShowWizardCheckBox->isChecked(), showWizard);
    form.findChild<QAction*>(QStringLiteral("SetOptions1"))->trigger();
    QCOMPARE(form.Form6->checks().program[kShowWizardOption], showWizard);
    form.Form6->RxSpeedButton3->click(); // Ok
    QVERIFY(form.close());
    // An untouched value is written back as it was read. "Yes" counts as off, yet it stays "Yes"
    // and does not become "no", and an absent value stays absent.
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("ShowWizard")),
             value.isEmpty() ? QStringLiteral("<missing>") : value);
}

void TestStartup::languageOtherThanEnglishTranslates_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("quitQuestion");
    QTest::newRow("Deutsch") << "Deutsch" << true << "Beenden?";
    // Only the exact word "English" turns translation off, so "english" starts one. The section
    // "[English]" is still found, which is why the question becomes "Quit?".
    QTest::newRow("english, letter case differs") << "english" << true << "Quit?";
    // Without the file the program says so and runs in English.
    QTest::newRow("no language file")
        << "Deutsch" << false << "Project unsaved, are you sure you want to quit?";
}

void TestStartup::languageOtherThanEnglishTranslates()
{
    QFETCH(QString, language);
    QFETCH(bool, withFile);
    QFETCH(QString, quitQuestion);
    if (withFile) {
        QFile file(m_workDir.filePath(QStringLiteral("quellary.lng")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Deutsch]\r\nProject unsaved, are you sure you want to quit?=Beenden?\r\n"
                   "[English]\r\nProject unsaved, are you sure you want to quit?=Quit?\r\n");
    }
    store(kPropertiesSection, QStringLiteral("Language"), language);
    TForm1& form = start();
    // The language alone is not enough; without the file no translation is active.
    QCOMPARE(form.texts().TranslationActive, withFile);
    // The stored language is kept even when its file could not be found, so the user's choice is
    // not lost.
    QCOMPARE(form.Language(), language);
    if (withFile)
        QCOMPARE(form.texts().LanguageSection(), language);
    QCOMPARE(form.texts().LanguageFilePath(),
             QDir::current().filePath(QStringLiteral("quellary.lng")));
    QCOMPARE(form.texts().MessageTexts.MsgQuitUnsaved, quitQuestion);
}

void TestStartup::startupGuidance_data()
{
    QTest::addColumn<QString>("showTip");    // "CheckBox2_Checked", empty: not stored
    QTest::addColumn<QString>("showWizard"); // "ShowWizard"
    // Object names of the dialogs in the order in which they open.
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("first start") << ""
                                 << "" << QStringList{"TipOfDay"};
    QTest::newRow("no tips") << "False"
                             << "" << QStringList();
    QTest::newRow("tip, then the Wizard") << ""
                                          << "yes" << QStringList{"TipOfDay", "Form7"};
    QTest::newRow("the Wizard alone") << "False"
                                      << "yes" << QStringList{"Form7"};
}

// The tip and the Wizard open during the document window's first showing;
// here each is closed at once by the window system.
void TestStartup::startupGuidance()
{
    QFETCH(QString, showTip);
    QFETCH(QString, showWizard);
    QFETCH(QStringList, shown);
    if (!showTip.isEmpty())
        store(kPropertiesSection, QStringLiteral("CheckBox2_Checked"), showTip);
    if (!showWizard.isEmpty())
        store(kPropertiesSection, QStringLiteral("ShowWizard"), showWizard);
    // This and the next variable start with values that would fail the checks below, so a step
    // that never met the Wizard cannot pass unnoticed.
    bool minimizedMeanwhile = true;
    int preselected = -1;
    const ModalScript::Step look = [&](QDialog& window) {
        // The same step is used for both dialogs. For the Tip of the Day the cast gives null and
        // nothing is noted.
        if (auto* wizard = qobject_cast<TForm7*>(&window)) {
            // The main window is still being made: reach it as the parent.
            const auto* form1 = static_cast<TForm1*>(wizard->parentWidget());
            minimizedMeanwhile = form1->Form2->isMinimized();
            preselected = wizard->ComboBox1->currentIndex();
        }
    };
    // Two steps, since at most two dialogs open; rows that show fewer leave steps over.
    ModalScript user({look, look});
    TForm1& form = start();
    QCOMPARE(user.shown, shown);
    // Nothing was stored before, and showing the first tip leaves "2" behind.
    if (shown.contains("TipOfDay"))
        QCOMPARE(stored(kTipSection, QStringLiteral("Label3_Caption")), QStringLiteral("2"));
    if (shown.contains("Form7")) {
        QVERIFY(!minimizedMeanwhile); // the first project is there meanwhile
        QCOMPARE(preselected, 0);
        QVERIFY(form.Form7->ShowWizardCheckBox->isChecked());
    }
    // Whatever was shown, a Software CD project is ready in a maximized window.
    QCOMPARE(form.project().table().cell(1, 0), QStringLiteral("CD"));
    QVERIFY(!form.project().isModified());
    // Retries while events are handled, because the window may reach its maximized state shortly
    // after start() has returned.
    QTRY_VERIFY(form.Form2->isMaximized());
    QVERIFY(form.Form2->StringGrid1->isVisible());
    QVERIFY(m_questions->asked.isEmpty());
}

void TestStartup::wizardAtStartupMakesTheChosenProject()
{
    store(kPropertiesSection, QStringLiteral("ShowWizard"), QStringLiteral("yes"));
    // With the tip turned off the Wizard is the one dialog to open. The step below depends on
    // that, as its static_cast does not check the type.
    store(kPropertiesSection, QStringLiteral("CheckBox2_Checked"), QStringLiteral("False"));
    ModalScript user({[](QDialog& window) {
        auto& wizard = static_cast<TForm7&>(window);
        // Three clicks lead through the Wizard. The project type is chosen after the first one,
        // and the last one finishes.
        wizard.RxSpeedButton1->click();
        wizard.ComboBox1->setCurrentIndex(1); // Music CD
        wizard.RxSpeedButton1->click();
        wizard.RxSpeedButton1->click();
    }});
    TForm1& form = start();
    QCOMPARE(user.shown, QStringList{"Form7"});
    // Seven columns, the number column included, against six for the Software CD project that was
    // there before.
    QCOMPARE(form.project().table().columnCount(), 7);
    QCOMPARE(form.project().table().cell(1, 0), QStringLiteral("Track"));
    QTRY_VERIFY(form.Form2->isMaximized());
    QCOMPARE(form.StatusText(), QStringLiteral("New Project"));
}

void TestStartup::wizardAtStartupLeftKeepsTheSoftwareCdProject_data()
{
    QTest::addColumn<QString>("exit");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window system's close") << "close";
}

// The start-up Wizard left without finishing keeps the first project: a
// Software CD project, unsaved nothing, in a maximized window.
void TestStartup::wizardAtStartupLeftKeepsTheSoftwareCdProject()
{
    QFETCH(QString, exit);
    store(kPropertiesSection, QStringLiteral("ShowWizard"), QStringLiteral("yes"));
    store(kPropertiesSection, QStringLiteral("CheckBox2_Checked"), QStringLiteral("False"));
    ModalScript user({[&](QDialog& window) {
        auto& wizard = static_cast<TForm7&>(window);
        wizard.RxSpeedButton1->click();
        // Changing the choice before leaving shows that it has no effect until the Wizard is
        // finished.
        wizard.ComboBox1->setCurrentIndex(1); // Music CD, not finished
        if (exit == "cancel")
            wizard.RxSpeedButton2->click();
        else if (exit == "escape")
            QTest::keyClick(&wizard, Qt::Key_Escape);
        else
            wizard.close();
    }});
    TForm1& form = start();
    QCOMPARE(user.shown, QStringList{"Form7"});
    // Row 0 from column 1 on, that is the column names without the corner cell.
    QCOMPARE(RowTexts(form.project().table(), 0, 1),
             QStringList({"CD", "File Name", "File Size", "File Path", "Description"}));
    QCOMPARE(form.project().table().rowCount(), 2);
    QVERIFY(form.project().fileName().isEmpty());
    QCOMPARE(form.project().title(), QStringLiteral("New Project"));
    QCOMPARE(form.Form2->shownCaption(), QStringLiteral("New Project"));
    QVERIFY(!form.project().isModified());
    // The Wizard that was left must not have put a step into the undo list either.
    QVERIFY(!form.project().canUndo());
    QTRY_VERIFY(form.Form2->isMaximized());
    QVERIFY(m_questions->asked.isEmpty());
}

void TestStartup::closeUnsavedAnsweredNoWritesOnlyTheDocumentStore()
{
    TForm1& form = start();
    form.project().markModified();
    m_questions->confirmAnswers << Questions::Answer::No;
    // close() returns false when the window refuses to close, which is what the answer No brings
    // about.
    QVERIFY(!form.close());
    QCOMPARE(m_questions->asked, QStringList{kQuitQuestion});
    QVERIFY(form.isVisible());
    QVERIFY(form.TimerListActive());
    // The main window writes these three values on a granted close, so after a refusal none of
    // them is there.
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("Language")), QStringLiteral("<missing>"));
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("ShowWizard")), QStringLiteral("<missing>"));
    QCOMPARE(stored(kFormStateSection, QStringLiteral("ShowCmd")), QStringLiteral("<missing>"));
    // The document window was asked first and its store saved anyway.
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("StringGrid1_FontName")),
             QStringLiteral("Arial"));
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("CheckBox2_Checked")),
             QStringLiteral("True"));
}

void TestStartup::closeUnsavedAnsweredYesWritesEverything()
{
    store(kRecentFilesSection, QStringLiteral("Item_0"), QStringLiteral("/data/music.qlx"));
    TForm1& form = start();
    // Gives the window a state other than the normal one, so that the "3" checked below cannot be
    // a default.
    form.showMaximized();
    form.project().markModified();
    m_questions->confirmAnswers << Questions::Answer::Yes;
    QVERIFY(form.close());
    QCOMPARE(m_questions->asked, QStringList{kQuitQuestion});
    QVERIFY(!form.TimerListActive());
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("Language")), QStringLiteral("English"));
    // Nobody set it: it stays unset.
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("ShowWizard")), QStringLiteral("<missing>"));
    QCOMPARE(stored(kFormStateSection, QStringLiteral("ShowCmd")), QStringLiteral("3"));
    QCOMPARE(stored(kRecentFilesSection, QStringLiteral("Item_0")),
             QStringLiteral("/data/music.qlx"));
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("StringGrid1_FontName")),
             QStringLiteral("Arial"));
}

void TestStartup::closeWithNothingUnsavedAsksNothing()
{
    TForm1& form = start();
    QVERIFY(form.close());
    QVERIFY(m_questions->asked.isEmpty());
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("Language")), QStringLiteral("English"));
}

void TestStartup::wizardBoxDecidesShowWizard()
{
    // The user's tick in the Wizard is stored at closing and opens the
    // Wizard at the next start; unticking it there stores "no".
    // The Tip of the Day may come first; only the Wizard is acted on.
    const ModalScript::Step tickInWizard = [](QDialog& window) {
        if (auto* wizard = qobject_cast<TForm7*>(&window))
            wizard->ShowWizardCheckBox->click();
    };
    // The first step meets the Tip of the Day during start-up, the second the Wizard opened from
    // the menu.
    ModalScript user({tickInWizard, tickInWizard});
    TForm1& form = start();
    form.findChild<QAction*>(QStringLiteral("Wizard1"))->trigger();
    QVERIFY(user.shown.contains("Form7"));
    QVERIFY(form.close());
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("ShowWizard")), QStringLiteral("yes"));

    // Destroys the first window before the next start, as a real end of the program would; start()
    // alone would create the new one while the old one still existed.
    m_form.reset();
    bool tickedAtStart = false;
    const ModalScript::Step untickInWizard = [&](QDialog& window) {
        if (auto* wizard = qobject_cast<TForm7*>(&window)) {
            // Read before the click, which changes it. It shows that the tick survived from the
            // former run.
            tickedAtStart = wizard->ShowWizardCheckBox->isChecked();
            wizard->ShowWizardCheckBox->click();
        }
    };
    ModalScript nextUser({untickInWizard, untickInWizard});
    TForm1& next = start();
    QVERIFY(nextUser.shown.contains("Form7"));
    QVERIFY(tickedAtStart);
    QVERIFY(next.close());
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("ShowWizard")), QStringLiteral("no"));
}

void TestStartup::storesSaveAtProgramEndOnlyWhenUnsaved()
{
    // Ended without a close request: both stores write, with "Visible" 1.
    start().ProgramEnding();
    // The values are read after the window is gone, so they include whatever is written at its
    // end.
    m_form.reset();
    QCOMPARE(stored(kFormStateSection, QStringLiteral("Visible")), QStringLiteral("1"));
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("Visible")), QStringLiteral("1"));

    // A granted close has saved already: the end of the program adds nothing.
    TForm1& form = start();
    QVERIFY(form.close());
    form.ProgramEnding();
    m_form.reset();
    // The first half of this test left "1" in both places, so a "0" can only come from the second
    // run.
    QCOMPARE(stored(kFormStateSection, QStringLiteral("Visible")), QStringLiteral("0"));
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("Visible")), QStringLiteral("0"));
}

void TestStartup::documentCloseButtonSavesItsStore()
{
    TForm1& form = start();
    form.Form2->close();
    // Closing the document window does not destroy it but minimizes it, possibly a little later,
    // hence the retry.
    QTRY_VERIFY(form.Form2->isMinimized());
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("StringGrid1_LookupHistory")),
             QStringLiteral("True"));
    // The main window's store is untouched; the close button of the document window saves that
    // window's values alone.
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("Language")), QStringLiteral("<missing>"));
}

void TestStartup::quitAsksOnceAndRunsTheCloseSteps()
{
    TForm1& form = start();
    form.project().markModified();
    // The spare No is there for a second question. If quitting asked twice, it would refuse, and
    // the list of questions checked below would have two entries.
    m_questions->confirmAnswers << Questions::Answer::Yes << Questions::Answer::No;
    form.findChild<QAction*>("Quit1")->trigger();
    QCOMPARE(m_questions->asked, QStringList{kQuitQuestion});
    // The counter in place of the real EndProgram shows that quitting reached its last step
    // exactly once.
    QCOMPARE(m_endProgramCalls, 1);
    QVERIFY(!form.isVisible());
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("Language")), QStringLiteral("English"));
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("ShowWizard")), QStringLiteral("<missing>"));
    // "1" is the value for a window that is neither maximized nor minimized.
    QCOMPARE(stored(kFormStateSection, QStringLiteral("ShowCmd")), QStringLiteral("1"));
}

void TestStartup::quitAnsweredNoChangesNothing()
{
    TForm1& form = start();
    form.project().markModified();
    m_questions->confirmAnswers << Questions::Answer::No;
    form.findChild<QAction*>("Quit1")->trigger();
    QCOMPARE(m_questions->asked, QStringList{kQuitQuestion});
    QCOMPARE(m_endProgramCalls, 0);
    QVERIFY(form.isVisible());
    QVERIFY(form.project().isModified());
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("Language")), QStringLiteral("<missing>"));
    // Differs from a refused close(), which has already saved the document window's store by then.
    // Quitting asks its question before anything is written.
    QCOMPARE(stored(kPropertiesSection, QStringLiteral("StringGrid1_FontName")),
             QStringLiteral("<missing>"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
