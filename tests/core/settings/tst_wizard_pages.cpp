// The Wizard's pages, the column count it accepts and the custom build it
// runs on the project.
#include "common/language_fixture.h"
#include "common/project_fixture.h"
#include "common/table_text.h"
#include "core/app/user_error.h"
#include "core/settings/wizard_pages.h"

#include <QSignalSpy>
#include <QtTest>

// Qt Test keeps column values by metatype, so both enums are declared as such for addColumn and
// QFETCH. The macro belongs outside any namespace and before the first use.
Q_DECLARE_METATYPE(WizardPage)
Q_DECLARE_METATYPE(WizardNextStep)

namespace {

// Stands for the project kinds that run a fixed template, as opposed to the custom kind with its
// naming page.
constexpr int kSoftwareCd = 0;
constexpr int kCustom = WizardPages::kCustomKind;

// Moves through the pages: "N" is Next, "B" is Back, "G" gives the names.
WizardPages walked(const QString& moves, int kind)
{
    WizardPages pages;
    // The same kind is passed for each Next, although the pages part only after the type page.
    // What next returns is dropped here; pageTable checks it by one more call.
    for (const QChar move : moves) {
        if (move == QLatin1Char('N'))
            pages.next(kind);
        else if (move == QLatin1Char('B'))
            pages.back();
        else
            pages.namesGiven();
    }
    return pages;
}

} // namespace

class TestWizardPages : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a walk and what holds at its end. The kind decides where the second Next
    // leads: "NN" reaches the fixed finish for a software CD but the naming page for a custom
    // project. The naming page is left forwards by "G" alone.
    void pageTable_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("kind");
        QTest::addColumn<WizardPage>("page");
        QTest::addColumn<WizardNextStep>("next"); // what Next does there
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("title");

        using P = WizardPage;
        using S = WizardNextStep;
        QTest::newRow("opening") << "" << kSoftwareCd << P::Welcome << S::ShowPage << false
                                 << "Wizard";
        QTest::newRow("type") << "N" << kSoftwareCd << P::Type << S::ShowPage << true
                              << "Type of Project";
        QTest::newRow("fixed finish")
            << "NN" << kSoftwareCd << P::FixedFinish << S::RunTemplate << true << "Type of Project";
        QTest::newRow("fixed finish, back")
            << "NNB" << kSoftwareCd << P::Type << S::ShowPage << true << "Type of Project";
        QTest::newRow("type, back")
            << "NB" << kSoftwareCd << P::Welcome << S::ShowPage << false << "Wizard";
        QTest::newRow("back on welcome stays")
            << "B" << kSoftwareCd << P::Welcome << S::ShowPage << false << "Wizard";
        QTest::newRow("naming") << "NN" << kCustom << P::Naming << S::NameColumns << true
                                << "Type of Project";
        QTest::newRow("naming, back")
            << "NNB" << kCustom << P::Type << S::ShowPage << true << "Type of Project";
        QTest::newRow("custom finish")
            << "NNG" << kCustom << P::CustomFinish << S::FinishCustom << true << "Type of Project";
        QTest::newRow("custom finish, back")
            << "NNGB" << kCustom << P::Naming << S::NameColumns << true << "Type of Project";
        // Next on the naming page waits for the names; it stays there.
        QTest::newRow("naming, next")
            << "NNN" << kCustom << P::Naming << S::NameColumns << true << "Type of Project";
    }

    void pageTable()
    {
        QFETCH(QString, moves);
        QFETCH(int, kind);
        QFETCH(WizardPage, page);
        QFETCH(WizardNextStep, next);
        QFETCH(bool, back);
        QFETCH(QString, title);
        WizardPages pages = walked(moves, kind);
        QCOMPARE(pages.page(), page);
        QCOMPARE(pages.backEnabled(), back);
        QCOMPARE(pages.titleKey(), title);
        // Has to come last: next may move to another page, and the checks above are about the page
        // where the walk ended.
        QCOMPARE(pages.next(kind), next);
    }

    // Starts from the custom finish, the page farthest from the opening one, so the reset has to
    // undo the whole walk.
    void resetReturnsToWelcome()
    {
        WizardPages pages = walked("NNG", kCustom);
        pages.reset();
        QCOMPARE(pages.page(), WizardPage::Welcome);
        QVERIFY(!pages.backEnabled());
    }

    // The kind is passed anew with each Next, so it can differ from the one that led to this page.
    // Here the walk used a fixed kind and the last call says custom: there is no step to take and
    // the page stays.
    void fixedFinishWithCustomSelectedDoesNothing()
    {
        WizardPages pages = walked("NN", kSoftwareCd);
        QCOMPARE(pages.next(kCustom), WizardNextStep::None);
        QCOMPARE(pages.page(), WizardPage::FixedFinish);
    }

    // Text is first read as an integer and then checked against 1 to 100, and each stage has its
    // own message. "2000000000" fits an int, whose 32-bit maximum is 2147483647, so it gets the
    // range message; "99999999999" does not fit and is called invalid. Blanks around the number
    // are allowed, but text after it is not.
    void columnCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // 0: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("6") << "6" << 6 << "";
        QTest::newRow("1") << "1" << 1 << "";
        QTest::newRow("blanks around") << " 12 " << 12 << "";
        QTest::newRow("beyond the list") << "40" << 40 << "";
        QTest::newRow("the limit") << "100" << 100 << "";
        const QString range = "The number of columns must be from 1 to 100";
        QTest::newRow("zero") << "0" << 0 << range;
        QTest::newRow("negative") << "-3" << 0 << range;
        QTest::newRow("above the limit") << "101" << 0 << range;
        QTest::newRow("absurd") << "2000000000" << 0 << range;
        QTest::newRow("letters") << "abc" << 0 << "'abc' is not a valid integer value";
        QTest::newRow("empty") << "" << 0 << "'' is not a valid integer value";
        QTest::newRow("number and text")
            << "6 columns" << 0 << "'6 columns' is not a valid integer value";
        QTest::newRow("fraction") << "2.5" << 0 << "'2.5' is not a valid integer value";
        QTest::newRow("beyond int")
            << "99999999999" << 0 << "'99999999999' is not a valid integer value";
    }

    void columnCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, message);
        const TextLookup texts;
        try {
            // For a refused text the exception leaves this line before the comparison. If such a
            // text were accepted, the result would be compared with 0 and fail.
            QCOMPARE(ParseColumnCount(text, texts), count);
            QVERIFY(message.isEmpty());
        } catch (const UserError& error) {
            // An accepted row has an empty message, so an unexpected refusal fails here.
            QCOMPARE(error.text(), message);
        }
    }

    void rangeMessageTranslated()
    {
        TextLookup texts;
        GermanTranslation german(texts, "The number of columns must be from 1 to 100=Zu viele\r\n");
        // Zero must be refused in the translated setting too; the block below checks the wording
        // with a value above the limit.
        QVERIFY_THROWS_EXCEPTION(UserError, ParseColumnCount("0", texts));
        try {
            ParseColumnCount("500", texts);
        } catch (const UserError& error) {
            QCOMPARE(error.text(), QString("Zu viele"));
        }
    }

    void customBuildAsksEachName()
    {
        // The user types "Title", cancels the second box and types "Year".
        CancelSecondBox questions;
        // Two answers serve three boxes, because the cancelled one takes none from the queue.
        questions.textAnswers << "Title"
                              << "Year";
        TextLookup texts;
        Project project(questions, texts);
        Table& table = project.table();
        // Gives the table a different number of columns and other widths first, so the checks
        // below show what the custom build sets and what it leaves.
        project.NewProject(ProjectKind::MusicCD); // seven columns of other widths
        table.setColumnWidth(0, 40);
        // Created after the preparation, so only changes from asking and finishing are recorded.
        QSignalSpy changes(&project, &Project::tableChanged);

        const QStringList names = project.AskColumnNames(3, ColumnNaming::fetch(texts));
        // A cancelled box keeps the proposed name, and the numbering goes by position: the third
        // box still proposes "Column 3".
        QCOMPARE(names, QStringList({"Title", "Column 2", "Year"}));
        QVERIFY(changes.isEmpty()); // asking changes nothing
        QCOMPARE(table.columnCount(), 7);
        project.FinishCustomProject(names);
        // Three names make four columns, because column 0 comes in front of them and gets no name
        // from the user.
        QCOMPARE(table.columnCount(), 4);
        QCOMPARE(RowTexts(table, 0, 1), QStringList({"Title", "Column 2", "Year"}));
        // Column 0 keeps the width set before the build. The first named column gets 100 and the
        // others the default width.
        QCOMPARE(table.columnWidth(0), 40);
        QCOMPARE(table.columnWidth(1), 100);
        QCOMPARE(table.columnWidth(2), Table::kDefaultColumnWidth);
        QCOMPARE(table.columnWidth(3), Table::kDefaultColumnWidth);
        QCOMPARE(questions.boxes, QStringList({"Column Name|Please Enter Column Name:|Column 1",
                                               "Column Name|Please Enter Column Name:|Column 2",
                                               "Column Name|Please Enter Column Name:|Column 3"}));
        QVERIFY(!changes.isEmpty());
        // The final signal reports the whole table as changed, so a view that acts on it alone
        // misses nothing.
        QCOMPARE(changes.last().first().value<TableChange>(), TableChange::everything());
    }

    void namingTextsTranslated()
    {
        ProjectFixture f;
        GermanTranslation german(f.texts, "Column Name=Spaltenname\r\n"
                                          "Please Enter Column Name:=Name der Spalte:\r\n"
                                          "Column=Spalte\r\n");
        const ColumnNaming naming = ColumnNaming::fetch(f.texts);
        QCOMPARE(naming.caption, QString("Spaltenname"));
        QCOMPARE(naming.prompt, QString("Name der Spalte:"));
        // The word and the number are joined with a blank, and only the word "Column" is looked
        // up.
        QCOMPARE(naming.proposedName(12), QString("Spalte 12"));
    }

    void prepareWizard_data()
    {
        // A number rather than a bool, because it also serves as the expected count of questions:
        // 0 asks none, 1 asks once.
        QTest::addColumn<int>("modified");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("nothing unsaved") << 0 << false << true;
        QTest::newRow("unsaved, Yes") << 1 << true << true;
        QTest::newRow("unsaved, No") << 1 << false << false;
    }

    void prepareWizard()
    {
        QFETCH(int, modified);
        QFETCH(bool, yes);
        QFETCH(bool, prepared);
        ProjectFixture f;
        Table& table = f.project.table();
        f.project.NewProject(ProjectKind::SoftwareCD);
        table.setRowCount(5);
        table.setCell(2, 1, "kept?");
        // Set after the table was filled, so the flag has the row's value whatever the edits did
        // to it.
        setModified(f.project, modified);
        // Also queued when nothing is unsaved; that row then shows that the answer is not asked
        // for.
        f.questions.confirmAnswers << (yes ? Questions::Answer::Yes : Questions::Answer::No);
        QSignalSpy shows(&f.project, &Project::showRequested);

        QCOMPARE(f.project.PrepareWizard(), prepared);
        // Only the question: the Wizard changes nothing until it finishes.
        QCOMPARE(f.project.isModified(), bool(modified));
        QCOMPARE(f.questions.asked.size(), modified);
        QCOMPARE(table.rowCount(), 5);
        QCOMPARE(table.cell(2, 1), QString("kept?"));
        QVERIFY(shows.isEmpty());
    }

    void finishCustomProject()
    {
        ProjectFixture f;
        // A file name and the modified mark are set first, so the checks can show that finishing
        // clears both.
        f.project.setFileName("/data/old.qlx");
        f.project.markModified();
        QSignalSpy shows(&f.project, &Project::showRequested);
        QSignalSpy status(&f.project, &Project::statusTextChanged);
        QSignalSpy titles(&f.project, &Project::titleChanged);

        f.project.FinishCustomProject({"A"});
        QCOMPARE(RowTexts(f.project.table(), 0, 1), QStringList{"A"});
        // One row for the column names and one more to type in.
        QCOMPARE(f.project.table().rowCount(), 2);
        QVERIFY(f.project.fileName().isEmpty());
        QVERIFY(!f.project.isModified());
        QCOMPARE(f.project.title(), QString("New Project"));
        QCOMPARE(status.last().first().toString(), QString("New Project"));
        QCOMPARE(shows.last().first().toBool(), false); // maximized
        // The file name and the modified mark both change, yet the title is announced just once.
        QCOMPARE(titles.size(), 1);
    }

    // The title and the status text have separate keys, "New Project" and "New Project2". In
    // English both read "New Project", so only a translation can tell which key is used where.
    void finishCustomProjectTranslated()
    {
        ProjectFixture f;
        GermanTranslation german(f.texts, "New Project=Neues Projekt\r\n"
                                          "New Project2=Neu angelegt\r\n");
        QSignalSpy status(&f.project, &Project::statusTextChanged);
        f.project.FinishCustomProject({"A"});
        QCOMPARE(f.project.title(), QString("Neues Projekt"));
        QCOMPARE(status.last().first().toString(), QString("Neu angelegt"));
    }

private:
    // Records each input box and cancels the second one.
    struct CancelSecondBox : ScriptedQuestions
    {
        QStringList boxes;
        QString inputText(const QString& caption, const QString& prompt,
                          const QString& proposed) override
        {
            // Recorded before the test below, so the size is this box's number counted from 1.
            boxes << caption + "|" + prompt + "|" + proposed;
            if (boxes.size() == 2)
                return proposed;
            // The queue must hold an answer for each box except the second, since dequeue needs a
            // queue that is not empty.
            return textAnswers.dequeue();
        }
    };
};

// Runs the tests without an application object, so nothing here may depend on one or on an event
// loop.
QTEST_APPLESS_MAIN(TestWizardPages)
#include "tst_wizard_pages.moc"
