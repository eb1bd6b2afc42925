// Every long work of the project run on a real thread, as the program runs
// it, and cancelled at several points: afterwards the project is exactly as
// it was (table, file name, title, change flag, history, status, search),
// or the work completed whole.
#include "common/project_fixture.h"
#include "common/threaded_long_work.h"
#include "core/files/csv_transfer.h"
#include "core/files/project_file.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

namespace {

using CancelAt = ThreadedLongWork::CancelAt;

// Enough rows that every work reports its progress several times.
constexpr int kRows = 30'000;
// Column 0 is filled by renumber(), so columns 1 to 12 are left for the catalogue's own text.
constexpr int kColumns = 13;

// Members are initialised in declaration order, so questions, texts and longWork exist before
// project receives them, and they are destroyed after it. Moving project up would hand it objects
// that are not built yet.
struct Fixture
{
    ScriptedQuestions questions;
    TextLookup texts;
    ThreadedLongWork longWork;
    Project project{questions, longWork, texts};
};

// Everything of the project a cancelled work must leave as it was.
struct ProjectState
{
    // The table has 30,001 rows of 13 cells, 390,013 in all. A digest keeps a snapshot small, at
    // the price that a mismatch cannot tell which cell differs.
    QByteArray cells; // a digest of every cell
    TableSizes sizes;
    QList<int> shape;  // columns, rows, fixed counts, current cell
    QStringList texts; // file name, title, status, undo and redo captions, search text
    QList<bool> flags; // modified, can undo, can redo
    CellPosition lastFound;
    QStringList asked;

    // Takes the snapshot at once and keeps no reference to the fixture, so a state stored in
    // m_completed outlives the Fixture it was read from.
    explicit ProjectState(const Fixture& f)
    {
        const Project& project = f.project;
        const Table& table = project.table();
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.columnCount(); ++c) {
                digest.addData(table.cellUtf8(c, r));
                // The separator marks where a cell ends. Without it the neighbours "ab", "c" and
                // "a", "bc" would feed the same bytes to the digest and compare as equal.
                digest.addData(QByteArrayView("\x1f", 1));
            }
        cells = digest.result();
        sizes = table.sizes();
        shape = {table.columnCount(), table.rowCount(),      table.fixedColumns(),
                 table.fixedRows(),   table.currentColumn(), table.currentRow()};
        texts = {project.fileName(),    project.title(),       project.statusText(),
                 project.undoCaption(), project.redoCaption(), project.findState().text};
        flags = {project.isModified(), project.canUndo(), project.canRedo()};
        lastFound = project.findState().last;
        asked = f.questions.asked;
        // The state before a work is taken with the list just cleared, while the work's own file
        // dialog is answered later. Left in, that entry would count as a difference even when the
        // cancel restored everything.
        asked.removeAll(QString()); // the file dialogs, asked before the work
    }

    // The first difference, empty when there is none.
    QString differenceFrom(const ProjectState& other) const
    {
        // The shape goes first because a changed number of rows or columns would normally change
        // the digest too, and this message names the cause more closely.
        if (shape != other.shape)
            return QStringLiteral("shape or current cell differ");
        if (cells != other.cells)
            return QStringLiteral("cells differ");
        if (!(sizes == other.sizes))
            return QStringLiteral("sizes differ");
        if (texts != other.texts)
            return QStringLiteral("'%1', expected '%2'")
                .arg(texts.join(QLatin1Char('|')), other.texts.join(QLatin1Char('|')));
        if (flags != other.flags)
            return QStringLiteral("modified, undo or redo differ");
        if (!(lastFound == other.lastFound))
            return QStringLiteral("the search's last hit differs");
        // A message shown during a cancelled work also counts as a difference, so a cancel has to
        // pass without telling the user anything.
        if (asked != other.asked)
            return QStringLiteral("asked '%1', expected '%2'")
                .arg(asked.join(QLatin1Char('|')), other.asked.join(QLatin1Char('|')));
        return {};
    }
};

// A catalogue as the program keeps one: paths, names, numbers, some empty
// cells, a row of its own height, "needle" in the first and the last row.
Table catalogue()
{
    Table table;
    table.setColumnCount(kColumns);
    // Row 0 holds the column names, so the data rows run from 1 to kRows.
    table.setRowCount(kRows + 1);
    for (int c = 1; c < kColumns; ++c)
        table.setCell(c, 0, QStringLiteral("Column %1").arg(c));
    for (int r = 1; r <= kRows; ++r) {
        // 7919 and 30,000 share no factor, so each value from 0 to 29,999 comes up once: rows 1 to
        // 4 get 7919, 15838, 23757 and 1676. The rows are thus out of order and a sort has to move
        // them. The largest product, 237,570,000, still fits an int.
        const int shuffled = (r * 7919) % kRows;
        // Five digits hold the largest value, 29,999, and the zero padding makes text order agree
        // with number order.
        table.setCell(1, r, QStringLiteral("Disc %1").arg(shuffled, 5, 10, QLatin1Char('0')));
        table.setCell(
            2, r,
            QStringLiteral("/media/collection/folder %1/track %2.flac").arg(shuffled % 977).arg(r));
        table.setCell(3, r, QString::number(shuffled * 13 % 100'000));
        // Row 1 leaves columns 4 and 9 empty (1 + 4 = 5, 1 + 9 = 10), and the gaps move one column
        // to the left with each further row.
        for (int c = 4; c < kColumns; ++c)
            if ((r + c) % 5 != 0)
                table.setCell(c, r, QStringLiteral("note %1 of row").arg(c));
    }
    table.renumber();
    // Written after the loop, which would otherwise overwrite the last row's cell. With one hit in
    // row 1 and the other in row 30,000, a search from one to the other has to pass nearly the
    // whole table.
    table.setCell(4, 1, QStringLiteral("needle"));
    table.setCell(4, kRows, QStringLiteral("needle"));
    table.setRowHeight(7, 31);
    return table;
}

// Imports ask for a function that measures text. There is no font here, so seven units a character
// serve: "Disc" measures 28.
const auto kTextWidth = [](const QString& text) { return 7 * int(text.size()); };

} // namespace

// Each name in works() becomes three data rows, one for each cancel point. A row replays the work
// on a fresh Fixture and compares the outcome with one of two states: the one just before the
// work, or the one a full run left in m_completed.
class TestLongWorkThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cancelLeavesTheProjectOrCompletesIt_data();
    void cancelLeavesTheProjectOrCompletesIt();

private:
    using Step = std::function<void(Fixture&)>;
    struct Work
    {
        // Runs before a cancel point is set, so it may itself contain long works, such as the sort
        // that Undo takes back.
        Step setUp; // brings the project to where the work starts
        Step run;   // the work itself
    };
    // Builds a new map at each call. The steps capture this, so they must not outlive the test
    // object.
    std::map<QString, Work> works() const;
    void prepare(Fixture& f, const Work& work) const;
    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    // Every file of the folder, hidden (temporary) ones too.
    QStringList files() const
    {
        // Sorted by name, so that two listings can be compared directly as lists.
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Takes away what a work wrote.
    void removeWrittenFiles() const
    {
        for (const QString& name : files())
            if (!m_inputFiles.contains(name))
                QFile::remove(m_folder.filePath(name));
    }

    QTemporaryDir m_folder;
    Table m_catalogue;
    // The names found once the inputs were written. They are the listing expected after a cancel,
    // and what removeWrittenFiles() spares.
    QStringList m_inputFiles;
    // The first row of a work fills its entry and the later rows reuse it, so the full run is done
    // once for each work.
    std::map<QString, ProjectState> m_completed; // by work, once computed
};

void TestLongWorkThreads::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_catalogue = catalogue();
    SaveToProjectFile(m_catalogue, path("catalogue.qlx"));
    XlsxWriter::ExportXlsxWorkbook(m_catalogue, path("sheet.xlsx"));
    ExportWorkbook(m_catalogue, path("sheet.xls"));
    ExportCsvFile(m_catalogue, path("sheet.csv"));
    // Has to come after the four writes: an input missing from this list would be deleted by the
    // first removeWrittenFiles().
    m_inputFiles = files();
}

std::map<QString, TestLongWorkThreads::Work> TestLongWorkThreads::works() const
{
    const Step nothing = [](Fixture&) {};
    // Returns a step that queues the path as the file dialog's answer and then gives the command.
    // The name is kept as a bare pointer, which holds because the callers pass string literals.
    const auto importing = [this](const char* name, bool csv) {
        return [this, name, csv](Fixture& f) {
            f.questions.textAnswers << path(name);
            if (csv)
                f.project.ImportFromCsv(kTextWidth);
            else
                f.project.ImportFromWorkbook(kTextWidth);
        };
    };
    const Step sort = [](Fixture& f) { f.project.SortAscending(EntryPoint::Menu); };
    const auto exporting = [this](const char* name, std::function<void(Project&)> write) {
        return [this, name, write](Fixture& f) {
            f.questions.textAnswers << path(name);
            write(f.project);
        };
    };
    // Find and Quick Find look for "absent", which no catalogue cell contains, so no early hit can
    // end the search before the cancel point is reached.
    return {
        {"Find", {nothing, [](Fixture& f) { f.project.FindFirst(QStringLiteral("absent"), {}); }}},
        {"Find Next",
         {[](Fixture& f) { f.project.FindFirst(QStringLiteral("needle"), {}); },
          [](Fixture& f) { f.project.FindNext(); }}},
        {"Quick Find",
         {nothing, [](Fixture& f) { f.project.QuickFind(QStringLiteral("absent")); }}},
        {"Sort", {nothing, sort}},
        {"Undo a sort", {sort, [](Fixture& f) { f.project.Undo(); }}},
        {"Redo a sort",
         {[sort](Fixture& f) {
              // Redo needs something undone, so the sort is done and taken back here, and the work
              // proper starts with Redo().
              sort(f);
              f.project.Undo();
          },
          [](Fixture& f) { f.project.Redo(); }}},
        {"Open", {nothing, [this](Fixture& f) { f.project.Open(path("catalogue.qlx")); }}},
        {"Save", {nothing, [this](Fixture& f) { f.project.SaveAs(path("saved.qlx")); }}},
        {"Import .xlsx", {nothing, importing("sheet.xlsx", false)}},
        {"Import .xls", {nothing, importing("sheet.xls", false)}},
        {"Import CSV", {nothing, importing("sheet.csv", true)}},
        {"Export text",
         {nothing,
          exporting("out.txt", [](Project& p) { p.Export(Project::ExportFormat::Text); })}},
        {"Export HTML",
         {nothing, exporting("out.htm",
                             [](Project& p) {
                                 p.Export(Project::ExportFormat::Html, QStringLiteral("#C0C0C0"));
                             })}},
        {"Export .xls",
         {nothing,
          exporting("out.xls", [](Project& p) { p.Export(Project::ExportFormat::Workbook); })}},
        {"Export .xlsx",
         {nothing,
          exporting("out.xlsx", [](Project& p) { p.Export(Project::ExportFormat::Workbook); })}},
        {"Export CSV", {nothing, exporting("out.csv", [](Project& p) { p.ExportCsv(); })}},
    };
}

void TestLongWorkThreads::prepare(Fixture& f, const Work& work) const
{
    f.project.ReplaceTable(m_catalogue);
    f.project.SelectCell(2, 1);
    // Comes before setUp, so a sort done there leaves the project modified and undoable, and the
    // cancelled Undo or Redo has those flags to preserve.
    f.project.markClean();
    work.setUp(f);
    // Set after setUp, whose works write status texts of their own. A cancelled work has to bring
    // back exactly this text.
    f.project.setStatusText(QStringLiteral("Ready"));
    f.questions.asked.clear();
}

void TestLongWorkThreads::cancelLeavesTheProjectOrCompletesIt_data()
{
    // The row carries the work's name, which the test looks up again in works(). The cancel point
    // travels as an int and is cast back there.
    QTest::addColumn<QString>("work");
    QTest::addColumn<int>("cancelPoint");
    for (const auto& [name, work] : works()) {
        QTest::addRow("%s, before the first report", qPrintable(name))
            << name << int(CancelAt::BeforeFirstReport);
        QTest::addRow("%s, halfway", qPrintable(name)) << name << int(CancelAt::Halfway);
        QTest::addRow("%s, at the end", qPrintable(name)) << name << int(CancelAt::AtEnd);
    }
}

void TestLongWorkThreads::cancelLeavesTheProjectOrCompletesIt()
{
    QFETCH(QString, work);
    QFETCH(int, cancelPoint);
    const auto cancelAt = CancelAt(cancelPoint);
    // works() returns a temporary map, so the entry is copied; a reference into it would dangle
    // after this line.
    const Work steps = works().at(work);
    removeWrittenFiles();

    if (!m_completed.contains(work)) {
        Fixture whole;
        prepare(whole, steps);
        steps.run(whole);
        QVERIFY(whole.longWork.worksRun > 0);
        m_completed.emplace(work, ProjectState(whole));
        // The full run may have written its output. It goes away again so that the cancelled run
        // starts from the input files alone.
        removeWrittenFiles();
    }
    const ProjectState& completed = m_completed.at(work);

    Fixture f;
    prepare(f, steps);
    const ProjectState before(f);
    // Counted after prepare(), because a setUp with a sort raises the counter too. The growth
    // checked below then belongs to the work under test.
    const int worksBefore = f.longWork.worksRun;
    // Set only now, so that the steps in prepare() run through.
    f.longWork.cancelAt = cancelAt;
    bool cancelled = false;
    // Only WorkCancelled is caught. Any other exception leaves the test function and fails the
    // row.
    try {
        steps.run(f);
    } catch (const WorkCancelled&) {
        cancelled = true;
    }
    QVERIFY(f.longWork.worksRun > worksBefore);
    const ProjectState after(f);
    // At the end of a work either outcome is allowed, but nothing in between: the state equals the
    // one before, or the one of the full run.
    if (cancelled) {
        const QString difference = after.differenceFrom(before);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Nothing written, no temporary file left behind.
        QCOMPARE(files(), m_inputFiles);
    } else {
        const QString difference = after.differenceFrom(completed);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Four input files and one output make five. A temporary file left behind would make six
        // and fail here.
        if (work == QStringLiteral("Save") || work.startsWith(QStringLiteral("Export")))
            QCOMPARE(files().size(), m_inputFiles.size() + 1);
    }
    // A Cancel pressed while half the work is still to come always stops it.
    if (cancelAt != CancelAt::AtEnd)
        QVERIFY(cancelled);
    removeWrittenFiles();
}

QTEST_GUILESS_MAIN(TestLongWorkThreads)
#include "tst_long_work_threads.moc"
