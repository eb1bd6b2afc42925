// Saving and exporting when the file system says no: a full disk, a folder
// the user may not write, a target that is a folder, a folder that is gone.
// Each fault reaches the general error report, the file already there keeps
// every byte, nothing is left beside it, the project stays unsaved and the
// recent list hears of nothing.
#include "common/error_text.h"
#include "common/project_fixture.h"
#include "common/scoped_mount.h"
#include "core/app/user_error.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

enum class Fault
{
    FullDisk,
    NoWritePermission,
    TargetIsFolder,
    FolderVanished
};

enum class Operation
{
    Save,
    SaveAs,
    ExportText,
    ExportHtml,
    ExportWorkbook
};

QString extensionOf(Operation operation)
{
    switch (operation) {
    case Operation::ExportText:
        return QStringLiteral(".txt");
    case Operation::ExportHtml:
        return QStringLiteral(".htm");
    case Operation::ExportWorkbook:
        return QStringLiteral(".xls");
    default:
        return QStringLiteral(".qlx");
    }
}

QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every entry below `folder`, with its size, so that a left temporary file
// or a changed byte count shows.
QStringList listing(const QString& folder)
{
    QStringList entries;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        entries << entry.fileName() + ' ' + QString::number(entry.isDir() ? -1 : entry.size());
    return entries;
}

// A catalogue far bigger than the small disk of the full-disk case: 200 rows
// of 2,000 characters, each text its own (a workbook stores a repeated text
// once).
Table bigTable()
{
    Table table;
    table.setColumnCount(3);
    table.setRowCount(201);
    table.setCell(1, 0, QStringLiteral("Title"));
    for (int row = 1; row <= 200; ++row)
        table.setCell(1, row, QString::number(row) + QString(2000, QLatin1Char('a' + row % 26)));
    table.renumber();
    return table;
}

// Drops this thread's right to write where only root may, for as long as it
// lives: the tests run as root, who may write anywhere.
class FileRightsOfNobody
{
public:
    FileRightsOfNobody() : m_saved(::setfsuid(65534)) { ::setfsgid(65534); }
    ~FileRightsOfNobody()
    {
        ::setfsuid(m_saved);
        ::setfsgid(0);
    }
    FileRightsOfNobody(const FileRightsOfNobody&) = delete;
    FileRightsOfNobody& operator=(const FileRightsOfNobody&) = delete;

private:
    int m_saved;
};

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Operation)

class TestSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void faultLosesNothing_data();
    void faultLosesNothing();
};

void TestSaveFaults::faultLosesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Operation>("operation");
    const std::pair<const char*, Fault> faults[] = {
        {"full disk", Fault::FullDisk},
        {"no write permission", Fault::NoWritePermission},
        {"target is a folder", Fault::TargetIsFolder},
        {"folder vanished", Fault::FolderVanished},
    };
    const std::pair<const char*, Operation> operations[] = {
        {"save", Operation::Save},
        {"save as", Operation::SaveAs},
        {"text export", Operation::ExportText},
        {"HTML export", Operation::ExportHtml},
        {"Excel export", Operation::ExportWorkbook},
    };
    for (const auto& [faultName, fault] : faults)
        for (const auto& [operationName, operation] : operations)
            QTest::addRow("%s, %s", faultName, operationName) << fault << operation;
}

void TestSaveFaults::faultLosesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(Operation, operation);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString place = base.filePath(QStringLiteral("place"));
    QVERIFY(QDir().mkdir(place));
    std::optional<ScopedMount> smallDisk;
    if (fault == Fault::FullDisk) {
        smallDisk.emplace(QFile::encodeName(place), "tmpfs", "size=128k");
        if (!smallDisk->mounted())
            QSKIP(qPrintable("no small disk can be mounted here: " + smallDisk->error()));
    }

    // The file already in place: the project's own file for Save, an
    // earlier file of the same name for the others.
    ProjectFixture f;
    f.project.NewProject(ProjectKind::SoftwareCD);
    f.project.EditCell(1, 1, QStringLiteral("CD 01"));
    const QString target = place + QStringLiteral("/catalogue") + extensionOf(operation);
    if (operation == Operation::Save)
        f.project.SaveAs(target);
    else
        writeBytes(target, "an earlier file\r\n");
    const QByteArray before = bytesOf(target);
    f.project.ReplaceTable(bigTable());
    f.project.markModified();

    switch (fault) {
    case Fault::FullDisk:
        break;
    case Fault::NoWritePermission:
        QVERIFY(QFile::setPermissions(place, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                 QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::ExeOther));
        break;
    case Fault::TargetIsFolder:
        QVERIFY(QFile::remove(target));
        QVERIFY(QDir().mkdir(target));
        writeBytes(target + QStringLiteral("/inside.txt"), "kept\n");
        break;
    case Fault::FolderVanished:
        QVERIFY(QDir(place).removeRecursively());
        break;
    }
    const QStringList entriesBefore = listing(place);
    const QString folderBefore = f.project.startingFolder();
    f.project.setStatusText(QStringLiteral("Finished"));
    QSignalSpy used(&f.project, &Project::projectFileUsed);

    QString error;
    {
        std::optional<FileRightsOfNobody> nobody;
        if (fault == Fault::NoWritePermission && ::geteuid() == 0)
            nobody.emplace();
        f.questions.textAnswers << target;
        error = ErrorTextOf([&] {
            switch (operation) {
            case Operation::Save:
                f.project.Save();
                break;
            case Operation::SaveAs:
                f.project.SaveProjectAs();
                break;
            case Operation::ExportText:
                f.project.Export(Project::ExportFormat::Text, QString());
                break;
            case Operation::ExportHtml:
                f.project.Export(Project::ExportFormat::Html, QStringLiteral("#D4D0C8"));
                break;
            case Operation::ExportWorkbook:
                f.project.Export(Project::ExportFormat::Workbook, QString());
                break;
            }
        });
    }
    QFile::setPermissions(place, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY2(error.contains(target), qPrintable(error));
    QCOMPARE(listing(place), entriesBefore);
    if (fault == Fault::TargetIsFolder)
        QCOMPARE(bytesOf(target + QStringLiteral("/inside.txt")), QByteArray("kept\n"));
    else if (fault != Fault::FolderVanished)
        QCOMPARE(bytesOf(target), before);
    QVERIFY(f.project.isModified());
    QCOMPARE(used.count(), 0);
    QCOMPARE(f.project.startingFolder(), folderBefore);
    QCOMPARE(f.project.statusText(), QString("Finished"));
}

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_save_faults.moc"
