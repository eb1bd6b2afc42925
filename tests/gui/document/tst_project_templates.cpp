/*
 * Checks what a project template does to a table that already holds data, and how a project asks
 * before unsaved work is given up. The table tests apply a template straight to a Table and
 * compare headers, widths and leftover cells. The project tests go through a ProjectFixture: they
 * queue scripted answers, mark the project modified, make the call, then compare the questions
 * asked with the state of table, title and window. An answer has to be queued before the call that
 * asks for it.
 */
#include "common/language_fixture.h"
#include "common/project_fixture.h"
#include "common/table_text.h"
#include "core/project/project_templates.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Answer = Questions::Answer;

namespace {

// Column 0 is skipped, so entry 0 belongs to column 1. The lists then line up with the templates,
// which give no width for the fixed column.
QList<int> widths(const Table& t)
{
    QList<int> list;
    for (int c = 1; c < t.columnCount(); ++c)
        list << t.columnWidth(c);
    return list;
}

// A table as a user leaves it: many filled rows, custom column 0.
void fillWithOldProject(Table& t)
{
    // Larger than the biggest template below, which needs 7 columns and 2 rows with the fixed
    // ones. Applying a template therefore has to shrink the table, and text it fails to clear
    // shows up as "old c,r".
    t.setColumnCount(8);
    t.setRowCount(10);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 10; ++r)
            t.setCell(c, r, QStringLiteral("old %1,%2").arg(c).arg(r));
    // No template width in these tests is 55, so a column 0 overwritten by a template would be
    // noticed.
    t.setColumnWidth(0, 55);
}

Table oldProject()
{
    Table t;
    fillWithOldProject(t);
    return t;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs first and fills the rows
// for the slot of the same name, so the two names must stay in step.
class TestProjectTemplates : public QObject
{
    Q_OBJECT
private slots:
    void fixedKinds_data();
    void fixedKinds();
    void kindAfterKind_data();
    void kindAfterKind();
    void headersTranslated();
    void confirmation_data();
    void confirmation();
    void newProjectInWindow();
    void newProjectRefusedChangesNothing();
    void newProjectTextsTranslated();
    void customProjectPreparation();
};

void TestProjectTemplates::fixedKinds_data()
{
    QTest::addColumn<ProjectKind>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("columnWidths");
    // The disk kinds share one set of widths and differ in the first header alone. Music CDs and
    // cassettes share the other set.
    const QList<int> disk{100, 100, 80, 180, 220};
    const QList<int> music{70, 70, 150, 150, 150, 70};
    QTest::newRow("Software CD") << ProjectKind::SoftwareCD
                                 << QStringList{"CD", "File Name", "File Size", "File Path",
                                                "Description"}
                                 << disk;
    QTest::newRow("Music CD") << ProjectKind::MusicCD
                              << QStringList{"Track", "Time", "Artist", "Song", "Album", "Year"}
                              << music;
    QTest::newRow("Zip Disk") << ProjectKind::ZipDisk
                              << QStringList{"Zip Disk", "File Name", "File Size", "File Path",
                                             "Description"}
                              << disk;
    QTest::newRow("Other Disks") << ProjectKind::OtherDisks
                                 << QStringList{"Disk", "File Name", "File Size", "File Path",
                                                "Description"}
                                 << disk;
    QTest::newRow("Video Tapes") << ProjectKind::VideoTapes
                                 << QStringList{"Tape", "Index", "Counter", "Length"}
                                 << QList<int>{100, 220, 80, 80};
    QTest::newRow("Cassette Tapes")
        << ProjectKind::CassetteTapes
        << QStringList{"Index", "Time", "Artist", "Song", "Album", "Year"} << music;
}

void TestProjectTemplates::fixedKinds()
{
    QFETCH(ProjectKind, kind);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, columnWidths);
    Table t;
    fillWithOldProject(t);
    // With an empty TextLookup the headers come out as their keys, so the expected names can be
    // written here untranslated.
    ApplyProjectTemplate(t, *TemplateFor(kind), TextLookup());
    // The names leave out the fixed column: Video Tapes has 4 names and so 5 columns.
    QCOMPARE(t.columnCount(), names.size() + 1);
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(RowTexts(t, 0, 1), names);
    QCOMPARE(widths(t), columnWidths);
    for (int c = 1; c < t.columnCount(); ++c)
        QVERIFY(t.isCellEmpty(c, 1));
    // Column 0 is left alone: header, width and the number in row 1.
    QCOMPARE(t.cell(0, 0), QString("old 0,0"));
    QCOMPARE(t.cell(0, 1), QString("old 0,1"));
    QCOMPARE(t.columnWidth(0), 55);
    // Ties the order of the captions to the numeric values of ProjectKind. Reordering one without
    // the other fails here.
    QCOMPARE(ProjectKindCaptions().indexOf(QString(TemplateFor(kind)->caption)), int(kind));
}

void TestProjectTemplates::kindAfterKind_data()
{
    QTest::addColumn<ProjectKind>("first");
    QTest::addColumn<ProjectKind>("second");
    // One row grows the table from 5 columns to 7, the other shrinks it from 7 to 5.
    QTest::newRow("Music CD after Video Tapes") << ProjectKind::VideoTapes << ProjectKind::MusicCD;
    QTest::newRow("Video Tapes after Music CD") << ProjectKind::MusicCD << ProjectKind::VideoTapes;
}

void TestProjectTemplates::kindAfterKind()
{
    QFETCH(ProjectKind, first);
    QFETCH(ProjectKind, second);
    Table t;
    ApplyProjectTemplate(t, *TemplateFor(first), TextLookup());
    for (int c = 1; c < t.columnCount(); ++c)
        t.setCell(c, 1, "typed");
    ApplyProjectTemplate(t, *TemplateFor(second), TextLookup());
    const ProjectTemplate& kind = *TemplateFor(second);
    QCOMPARE(t.columnCount(), kind.columnCount());
    // Read from the template rather than spelled out, because fixedKinds already pins the literal
    // names.
    QStringList expected;
    for (const char* key : kind.headerKeys)
        expected << key;
    QCOMPARE(RowTexts(t, 0, 1), expected);
    QCOMPARE(widths(t), QList<int>(kind.widths.begin(), kind.widths.end()));
    for (int c = 1; c < t.columnCount(); ++c)
        QVERIFY(t.isCellEmpty(c, 1));
    // Growing again shows no trace of the dropped columns.
    t.setColumnCount(8);
    QVERIFY(t.isCellEmpty(7, 0));
}

void TestProjectTemplates::headersTranslated()
{
    TextLookup texts;
    // Two of the six headers have a translation; the other four must fall back to their keys
    // instead of going blank.
    GermanTranslation german(texts, "Track=Titel\r\nTime=Zeit\r\n");
    Table t;
    ApplyProjectTemplate(t, *TemplateFor(ProjectKind::MusicCD), texts);
    QCOMPARE(RowTexts(t, 0, 1), (QStringList{"Titel", "Zeit", "Artist", "Song", "Album", "Year"}));
}

void TestProjectTemplates::confirmation_data()
{
    QTest::addColumn<int>("modified");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("proceed");
    // The queued No would make the call return false if it were used, so a result of true also
    // shows that no question was put.
    QTest::newRow("nothing unsaved") << 0 << Answer::No << false << 1;
    QTest::newRow("unsaved, Yes") << 1 << Answer::Yes << true << 1;
    QTest::newRow("unsaved, No") << 1 << Answer::No << true << 0;
    QTest::newRow("unsaved, Cancel") << 1 << Answer::Cancel << true << 0;
}

void TestProjectTemplates::confirmation()
{
    QFETCH(int, modified);
    QFETCH(Answer, answer);
    QFETCH(bool, asked);
    QFETCH(int, proceed);
    ProjectFixture f;
    f.questions.confirmAnswers << answer;
    setModified(f.project, modified);
    QCOMPARE(f.project.ConfirmDiscardUnsaved(), proceed == 1);
    QCOMPARE(f.questions.asked,
             asked ? QStringList{"Project unsaved, are you sure?"} : QStringList());
    // Asking leaves the modified flag as it was, even after Yes. Clearing it belongs to the step
    // that really replaces the project.
    QCOMPARE(f.project.isModified(), bool(modified));
}

void TestProjectTemplates::newProjectInWindow()
{
    ProjectFixture f;
    Project& project = f.project;
    f.questions.confirmAnswers << Answer::Yes;
    QMdiArea area;
    // The MDI area takes over the form, so nothing deletes it here. The area is declared after the
    // fixture and is destroyed before the project that the form refers to.
    auto* form = new TForm2(project);
    area.addSubWindow(form);
    area.show();
    // The spy is in place before the set-up, so the count of 1 below also says that ReplaceTable,
    // setFileName and markModified send no status text.
    QSignalSpy status(&project, &Project::statusTextChanged);
    project.ReplaceTable(oldProject());
    project.setFileName("/tmp/old.qlx");
    form->setWindowTitle("old.qlx");
    project.markModified();

    QVERIFY(project.NewProject(ProjectKind::VideoTapes));
    QCOMPARE(f.questions.asked.size(), 1);
    QVERIFY(!project.isModified());
    QCOMPARE(project.fileName(), QString());
    QCOMPARE(form->shownCaption(), QString("New Project"));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().first().toString(), QString("New Project"));
    QVERIFY(form->isMaximized());
    StringGrid* grid = form->StringGrid1;
    // The model counts leave out the fixed row and column: the table has 5 columns and 2 rows, the
    // view 4 and 1. Section 1 is therefore table column 2, "Index", 220 wide.
    QCOMPARE(grid->model()->columnCount(), 4);
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Index"));
    QCOMPARE(grid->horizontalHeader()->sectionSize(1), 220);
}

void TestProjectTemplates::newProjectRefusedChangesNothing()
{
    ProjectFixture f;
    Project& project = f.project;
    f.questions.confirmAnswers << Answer::No;
    // These spies also watch the set-up, so the zero counts at the end cover it together with the
    // refused call.
    QSignalSpy status(&project, &Project::statusTextChanged);
    QSignalSpy changes(&project, &Project::tableChanged);
    QSignalSpy titles(&project, &Project::titleChanged);
    ApplyProjectTemplate(project.table(), *TemplateFor(ProjectKind::VideoTapes), f.texts);
    project.table().setCell(2, 1, "kept");
    project.setFileName("/tmp/kept.qlx");
    project.markModified();

    QVERIFY(!project.NewProject(ProjectKind::MusicCD));
    QCOMPARE(f.questions.asked, QStringList{"Project unsaved, are you sure?"});
    QVERIFY(project.isModified());
    // Still the 5 columns of Video Tapes; Music CD would have made 7.
    QCOMPARE(project.table().columnCount(), 5);
    QCOMPARE(project.table().cell(2, 1), QString("kept"));
    QCOMPARE(project.fileName(), QString("/tmp/kept.qlx"));
    QCOMPARE(status.count(), 0);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(titles.count(), 0);
}

void TestProjectTemplates::newProjectTextsTranslated()
{
    ProjectFixture f;
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    {
        // Title and status text have separate keys, though both read "New Project" untranslated.
        // The translation object is gone before the checks, so both texts must have been fixed
        // while the project was being made.
        GermanTranslation german(f.texts, "New Project=Neues Projekt\r\n"
                                          "New Project2=Neues Projekt angelegt\r\n");
        QVERIFY(f.project.NewProject(ProjectKind::SoftwareCD));
    }
    QCOMPARE(f.project.title(), QString("Neues Projekt"));
    QCOMPARE(status.first().first().toString(), QString("Neues Projekt angelegt"));
}

// PrepareCustomProject settles only whether the old project may go. Yes makes it return true, yet
// the table, the modified flag and the window stay as they are.
void TestProjectTemplates::customProjectPreparation()
{
    ProjectFixture f;
    Project& project = f.project;
    QMdiArea area;
    auto* form = new TForm2(project);
    area.addSubWindow(form);
    area.show();
    project.ReplaceTable(oldProject());

    project.markModified(); // No (the script's default) keeps everything
    QVERIFY(!project.PrepareCustomProject());
    QCOMPARE(project.table().rowCount(), 10);
    QVERIFY(!form->isMinimized());

    f.questions.confirmAnswers << Answer::Yes;
    QVERIFY(project.PrepareCustomProject());
    // The Wizard builds the project only when it finishes.
    QVERIFY(project.isModified());
    QVERIFY(!form->isMinimized());
    QCOMPARE(project.table().rowCount(), 10);
}

// The Q_OBJECT class is defined in a source file, so its generated moc code must be included after
// the class definition.
QTEST_MAIN(TestProjectTemplates)
#include "tst_project_templates.moc"
