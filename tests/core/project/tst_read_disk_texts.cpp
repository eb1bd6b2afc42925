// What Read Disk writes into cells from the names it finds on a real disk.
#include "common/file_tree.h"
#include "common/project_fixture.h"
#include "core/document/table.h"
#include "core/project/read_disk.h"

#include <QSignalSpy>
#include <QtTest>

class TestReadDiskTexts : public QObject
{
    Q_OBJECT
private slots:
    void controlCharactersInNamesBecomeBlanks();
};

void TestReadDiskTexts::controlCharactersInNamesBecomeBlanks()
{
    // A folder and a file whose names hold a TAB, an LF and a CR: a cell
    // holds one line, and the project file cannot carry them.
    FileTree tree({"tab\tfolder/", "tab\tfolder/line\nbreak\r.txt"});
    ProjectFixture f;
    Table& table = f.project.table();
    table.setColumnCount(5);
    ReadDisk reader(f.project);
    QSignalSpy finished(&reader, &ReadDisk::finished);
    ReadDiskRequest request;
    request.folder = tree.path();
    request.mask = QStringLiteral("*.txt");
    request.subfolders = true;
    QVERIFY(reader.start(request));
    QVERIFY(finished.wait(10000) || finished.size() == 1);

    QCOMPARE(reader.foundCount(), 1);
    const int row = table.rowCount() - 2; // the entry, then the closing empty row
    QCOMPARE(table.cell(2, row), QStringLiteral("line break .txt"));
    QCOMPARE(table.cell(4, row), tree.path() + QStringLiteral("/tab folder/line break .txt"));
}

QTEST_GUILESS_MAIN(TestReadDiskTexts)
#include "tst_read_disk_texts.moc"
