// Tip of the Day with its store in a real settings file, and the About box.
#include "common/language_fixture.h"
#include "common/modal_script.h"
#include "common/scripted_questions.h"
#include "common/temporary_settings.h"
#include "core/settings/document_settings.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"
#include "gui/settings/about_box.h"
#include "gui/settings/tip_of_day.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The tests compare tips letter for letter, so these texts must equal what the dialog shows,
// spelling and punctuation included.
const QString kTip2 = "You can move a column or row by simply drag it with the mouse.";
const QString kTip8 = "That you can find the next maching text you search for by press <F3>.";
const QString kTip1 = "You can easy rename a column by selecting a column and press the right "
                      "mouse button and select <Rename Column>.";

// Opens a new store for each read, so the result comes from the settings and not from a dialog's
// own state. The "<missing>" default keeps an absent key apart from a key that holds an empty
// text.
QString storedTip()
{
    return SettingsStore().ReadValue(kTipSection, "Label3_Caption", "<missing>");
}

// Takes the number as text, because the out-of-range rows also store "abc" and an empty string.
void storeTip(const QString& number)
{
    SettingsStore store;
    store.WriteValue(kTipSection, "Label3_Caption", number);
    // Pushes the value out now, so that a store opened afterwards can read it.
    store.sync();
}

} // namespace

// QtTest calls init() before each test and before each data row. Tests that need a stored tip
// write it with storeTip(), build a dialog with makeTip(), run it while a ModalScript plays the
// user, and then compare the dialog with the store.
class TestTipOfDay : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void designWindow();
    void firstTipEverIsTwo();
    void rotationAcrossOpeningsAndRuns();
    void lastTipWrapsToTheFirst();
    void storedNumberOutOfRange_data();
    void storedNumberOutOfRange();
    void onlyTheMouseCopiesTheCheckBox();
    void menuOpeningShowsTheOption();
    void enterOnTheCheckBoxCloses();
    void translatedTexts();

    void aboutBox();
    void aboutCaptionTranslated_data();
    void aboutCaptionTranslated();

private:
    // The dialog works on m_settings itself, so a test can change the option after this call and
    // can see the change a click makes. A translation has to be installed in m_texts before this
    // call, because the captions are already set when it returns.
    std::unique_ptr<TTipOfDay> makeTip()
    {
        return std::make_unique<TTipOfDay>(m_texts, m_settings);
    }

    ScriptedQuestions m_questions;
    TextLookup m_texts;
    DocumentSettings m_settings;
};

void TestTipOfDay::init()
{
    // A tip number left by one test would shift the next one: firstTipEverIsTwo() relies on
    // nothing being stored.
    TemporarySettings::clear();
    // The object lives as long as the test class, and onlyTheMouseCopiesTheCheckBox() ends with
    // the startup option off, so the defaults are put back here.
    m_settings = DocumentSettings();
}

// Checks the dialog as constructed, before any opening: it holds tip 1, which is why the very
// first opening moves on to tip 2.
void TestTipOfDay::designWindow()
{
    auto tip = makeTip();
    QCOMPARE(tip->windowTitle(), QString("Tip of the Day"));
    QCOMPARE(tip->size(), QSize(350, 264));
    QVERIFY(tip->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(tip->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(tip->CheckBox1->text(), QString("Show Tips on Startup"));
    QVERIFY(tip->CheckBox1->isChecked());
    QCOMPARE(tip->RxSpeedButton2->text(), QString("Next Tip"));
    QCOMPARE(tip->RxSpeedButton1->text(), QString("Close"));
    QCOMPARE(tip->TipText->size(), QSize(281, 105));
    QVERIFY(tip->TipText->wordWrap());
    QCOMPARE(tip->tipNumber(), QString("1"));
    QCOMPARE(tip->tipText(), kTip1);
    // isHidden() is true only for a widget hidden in its own right. A plain !isVisible() would
    // pass for every child here, since the window has not been shown.
    QVERIFY(tip->Label3->isHidden());
    QVERIFY(tip->TipText->isHidden());
}

// With nothing stored the dialog starts from tip 1, and Open() advances before it shows, so the
// user sees tip 2 and "2" is stored.
void TestTipOfDay::firstTipEverIsTwo()
{
    auto tip = makeTip();
    bool textShown = false;
    // Visibility has to be sampled while the dialog is up, because it is hidden again once Open()
    // returns.
    ModalScript user({[&](QDialog&) { textShown = tip->TipText->isVisible(); }});
    tip->Open();
    QCOMPARE(user.shown, QStringList{"TipOfDay"});
    QVERIFY(textShown);
    QCOMPARE(tip->tipNumber(), QString("2"));
    QCOMPARE(tip->tipText(), kTip2);
    QVERIFY(!tip->isVisible());
    QCOMPARE(storedTip(), QString("2"));
}

void TestTipOfDay::rotationAcrossOpeningsAndRuns()
{
    // Start-up shows tip 5; Next Tip twice gives 7; the next opening, in
    // this run or the next, shows 8.
    storeTip("4");
    auto tip = makeTip();
    QString shownFirst;
    ModalScript user({[&](QDialog&) {
        // Noted before the clicks, since Next Tip changes the number: 4 is stored, the opening
        // shows 5, and two clicks lead to 6 and 7.
        shownFirst = tip->tipNumber();
        tip->RxSpeedButton2->click();
        tip->RxSpeedButton2->click();
        tip->RxSpeedButton1->click();
    }});
    tip->Open();
    QCOMPARE(shownFirst, QString("5"));
    QCOMPARE(tip->tipNumber(), QString("7"));
    // The store keeps the tip shown last, not the one due next; the step forward belongs to the
    // next opening.
    QCOMPARE(storedTip(), QString("7"));

    tip->Open();
    QCOMPARE(tip->tipNumber(), QString("8"));
    QCOMPARE(tip->tipText(), kTip8);

    // The second opening moved on to 8, so 7 is put back before a new dialog object plays the part
    // of the next program run.
    storeTip("7");
    auto nextRun = makeTip();
    nextRun->Open();
    QCOMPARE(nextRun->tipNumber(), QString("8"));
    QCOMPARE(storedTip(), QString("8"));
}

// Tip 14 is the last one, so advancing from it gives 1 and not 15.
void TestTipOfDay::lastTipWrapsToTheFirst()
{
    storeTip("14");
    auto tip = makeTip();
    tip->Open();
    QCOMPARE(tip->tipNumber(), QString("1"));
    QCOMPARE(tip->tipText(), kTip1);
}

// "15" is the first number past the last tip. The empty row differs from a missing key: a missing
// key leads to tip 2, while an empty text stays as it is and shows tip 1.
void TestTipOfDay::storedNumberOutOfRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("15") << "15";
    QTest::newRow("text") << "abc";
    QTest::newRow("empty") << "";
}

void TestTipOfDay::storedNumberOutOfRange()
{
    // Tip 1 shows, Next Tip does nothing, and the same text is stored again.
    QFETCH(QString, stored);
    storeTip(stored);
    auto tip = makeTip();
    ModalScript user({[&](QDialog&) { tip->RxSpeedButton2->click(); }});
    tip->Open();
    // tipNumber() gives back the stored text unchanged, even "abc", while the tip shown stays the
    // first.
    QCOMPARE(tip->tipNumber(), stored);
    QCOMPARE(tip->tipText(), kTip1);
    QCOMPARE(storedTip(), stored);
}

void TestTipOfDay::onlyTheMouseCopiesTheCheckBox()
{
    auto tip = makeTip();
    // A failing check in this lambda returns only from the lambda, so the test still carries on
    // after Open().
    ModalScript user({[&](QDialog&) {
        // The space bar toggles the box, but the option stays.
        tip->CheckBox1->setFocus();
        QTest::keyClick(tip->CheckBox1, Qt::Key_Space);
        QVERIFY(!tip->CheckBox1->isChecked());
        QVERIFY(m_settings.showTipAtStartup);
        // The second press ticks the box again; without it the mouse click below would tick the
        // box instead of unticking it.
        QTest::keyClick(tip->CheckBox1, Qt::Key_Space);
        // A click unticks the box and the option.
        QTest::mouseClick(tip->CheckBox1, Qt::LeftButton);
        QVERIFY(!tip->CheckBox1->isChecked());
        QVERIFY(!m_settings.showTipAtStartup);
    }});
    tip->Open();
    QVERIFY(!m_settings.showTipAtStartup);
}

void TestTipOfDay::menuOpeningShowsTheOption()
{
    auto tip = makeTip();
    // Changed after the dialog was built, so the box can only show the new value if OpenFromMenu()
    // reads the option at each opening.
    m_settings.showTipAtStartup = false;
    tip->OpenFromMenu();
    QVERIFY(!tip->CheckBox1->isChecked());
    m_settings.showTipAtStartup = true;
    tip->OpenFromMenu();
    QVERIFY(tip->CheckBox1->isChecked());
    // The start-up opening leaves the box as it is.
    tip->CheckBox1->setChecked(false);
    // The option is on and the box is off at this point, so a copy made by Open() would show as a
    // ticked box.
    tip->Open();
    QVERIFY(!tip->CheckBox1->isChecked());
}

void TestTipOfDay::enterOnTheCheckBoxCloses()
{
    auto tip = makeTip();
    bool closedByEnter = false;
    ModalScript user({[&](QDialog&) {
        QTest::keyClick(tip->CheckBox1, Qt::Key_Return);
        // Must be read inside the step: after Open() returns the dialog is hidden whatever closed
        // it.
        closedByEnter = !tip->isVisible();
    }});
    tip->Open();
    QVERIFY(closedByEnter);
    QVERIFY(tip->CheckBox1->isChecked()); // Enter did not toggle it
    // Closing with Enter stores the number just as the other ways out do.
    QCOMPARE(storedTip(), QString("2"));
}

void TestTipOfDay::translatedTexts()
{
    // The literal is cut after \xa4 because a hex escape takes in every hex digit that follows,
    // and the "c" of "chster" is one.
    GermanTranslation german(m_texts, "Tip Of Day=Tipp des Tages\r\n"
                                      "Did you know...=Wussten Sie schon...\r\n"
                                      "Show Tip Of Day At Startup=Tipps zeigen\r\n"
                                      "Next Tip=N\xc3\xa4"
                                      "chster\r\n"
                                      "Tip2=Zweiter Tipp\r\n");
    auto tip = makeTip();
    QCOMPARE(tip->windowTitle(), QString("Tipp des Tages"));
    QCOMPARE(tip->findChild<QLabel*>("Label1")->text(), QString("Wussten Sie schon..."));
    // The lookup key for this caption, "Show Tip Of Day At Startup", is not the English text the
    // box shows without a translation.
    QCOMPARE(tip->CheckBox1->text(), QString("Tipps zeigen"));
    QCOMPARE(tip->RxSpeedButton2->text(), QString("Nächster"));
    QCOMPARE(tip->RxSpeedButton1->text(), QString("Close")); // missing: English
    QVERIFY(tip->tipText().startsWith("You can"));           // "Tip1" is missing
    // Opening moves from tip 1 to tip 2, whose text is found under the key "Tip2".
    tip->Open();
    QCOMPARE(tip->tipText(), QString("Zweiter Tipp"));
}

void TestTipOfDay::aboutBox()
{
    TForm5 about(m_texts, "https://home.example/");
    QCOMPARE(about.windowTitle(), QString("About Quellary"));
    QCOMPARE(about.size(), QSize(402, 213));
    QVERIFY(about.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(about.ProductName->text(), QString("Quellary"));
    QCOMPARE(about.ProductName->font().pixelSize(), 27);
    QCOMPARE(about.VersionLabel->text(), QString("Version 1.0"));
    QCOMPARE(about.Label2->text(), QString("https://home.example/"));
    QCOMPARE(about.Label2->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(about.RxSpeedButton4->text(), QString("Ok"));

    int visits = 0;
    // Replaces the action behind the link with a counter, so the click can be counted and no
    // browser is needed.
    about.visitHomepage = [&] { ++visits; };
    ModalScript user({[&](QDialog&) {
        QTest::mouseClick(about.Label2, Qt::LeftButton);
        about.RxSpeedButton4->click();
    }});
    ModalWindows::Run(about);
    QCOMPARE(visits, 1);
    QVERIFY(!about.isVisible());
}

// The caption is the translated "About" followed by the product name, which stays the same in each
// row. The literals are cut after \x9c because "b" and "e" are hex digits too.
void TestTipOfDay::aboutCaptionTranslated_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain") << QByteArray("About=\xc3\x9c"
                                         "ber\r\n")
                           << "Über Quellary";
    // Blanks around a text are not part of it.
    QTest::newRow("trailing blank") << QByteArray("About=\xc3\x9c"
                                                  "ber \r\n")
                                    << "Über Quellary";
    // A translation is loaded here but has no "About" line, so the English word is used.
    QTest::newRow("missing") << QByteArray("Ok=OK\r\n") << "About Quellary";
}

void TestTipOfDay::aboutCaptionTranslated()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, caption);
    GermanTranslation german(m_texts, line);
    TForm5 about(m_texts, "https://home.example/");
    QCOMPARE(about.windowTitle(), caption);
    QCOMPARE(about.VersionLabel->text(), QString("Version 1.0")); // never translated
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestTipOfDay)
#include "tst_tip_of_day.moc"
