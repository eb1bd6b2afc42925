/*
 * Checks where data files are searched for: the current folder first, then the folder named by an
 * environment variable or, with that unset, folders derived from the program's place. Each run of
 * a test gets its own current and data folder below one temporary folder. The current folder and
 * the environment belong to the whole process, so init() and cleanup() set them up and put them
 * back around each run.
 */
#include "core/settings/data_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The macro is a string literal and joins with the next one; cleanPath resolves the dots by text
// alone.
const QString kSourceRoot = QDir::cleanPath(QUELLARY_TEST_DATA "/../..");

void writeFile(const QString& path)
{
    // Opening a file for writing does not create its parent folder, so "help" must be made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestDataFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_temp;
    QString m_current;
    QString m_dataFolder;
    QString m_before;

private slots:
    void init()
    {
        m_before = QDir::currentPath();
        // Test name and data tag keep the runs apart. With a shared folder, the file written for
        // "in both" would still be found by the "nowhere" row.
        m_current = m_temp.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                    QString::fromLatin1(QTest::currentDataTag()) + "/current");
        m_dataFolder = QDir(m_current).filePath("../data");
        QVERIFY(QDir().mkpath(m_current));
        QVERIFY(QDir().mkpath(m_dataFolder));
        QVERIFY(QDir::setCurrent(m_current));
    }

    void cleanup()
    {
        QVERIFY(QDir::setCurrent(m_before));
        qunsetenv(kDataFolderVariable);
    }

    // Where a file is found with the data folder named by the environment.
    void currentFolderFirst_data()
    {
        QTest::addColumn<bool>("inCurrent");
        QTest::addColumn<bool>("inDataFolder");
        QTest::addColumn<QString>("found"); // "current" or "data"

        QTest::newRow("in both") << true << true << "current";
        QTest::newRow("only in the current folder") << true << false << "current";
        QTest::newRow("only in the data folder") << false << true << "data";
        // A file found nowhere still gives a path, the one in the current folder, not an empty
        // text.
        QTest::newRow("nowhere: the current folder names it") << false << false << "current";
    }

    void currentFolderFirst()
    {
        QFETCH(bool, inCurrent);
        QFETCH(bool, inDataFolder);
        QFETCH(QString, found);
        qputenv(kDataFolderVariable, m_dataFolder.toLocal8Bit());
        if (inCurrent)
            writeFile(QDir(m_current).filePath("help/index.html"));
        if (inDataFolder)
            writeFile(QDir(m_dataFolder).filePath("help/index.html"));
        const QString folder = found == "current" ? m_current : m_dataFolder;
        QCOMPARE(QDir::fromNativeSeparators(FindDataFile("help/index.html")),
                 QDir(folder).filePath("help/index.html"));
    }

    // Set but empty, the variable leaves the current folder alone: the
    // program's own folders are not searched.
    void emptyVariableMeansCurrentFolderOnly()
    {
        qputenv(kDataFolderVariable, QByteArray());
        QCOMPARE(DataFolders(), QStringList{m_current});
        QCOMPARE(QDir::fromNativeSeparators(FindDataFile("language.ini")),
                 QDir(m_current).filePath("language.ini"));
    }

    // This test program runs from the build folder: after the current folder
    // and the installed data folder come the source tree's lang/ and root.
    void buildFolderFindsSourceTree()
    {
        // Unset is not the same as empty: only without the variable are the program's own folders
        // searched.
        qunsetenv(kDataFolderVariable);
        const QStringList folders = DataFolders();
        QCOMPARE(folders.size(), 4);
        QCOMPARE(folders[0], m_current);
        QCOMPARE(folders[1],
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/quellary"));
        // Canonical paths resolve links and dots, so two spellings of one folder compare equal.
        QCOMPARE(QFileInfo(folders[2]).canonicalFilePath(),
                 QFileInfo(kSourceRoot + "/lang").canonicalFilePath());
        QCOMPARE(QFileInfo(folders[3]).canonicalFilePath(),
                 QFileInfo(kSourceRoot).canonicalFilePath());
        // This name is found through the lang/ folder, while the next one, which carries "lang/"
        // itself, is found through the root.
        QCOMPARE(QFileInfo(FindDataFile("quellary.lng")).canonicalFilePath(),
                 QFileInfo(kSourceRoot + "/lang/quellary.lng").canonicalFilePath());
        QCOMPARE(QFileInfo(FindDataFile("lang/language.ini")).canonicalFilePath(),
                 QFileInfo(kSourceRoot + "/lang/language.ini").canonicalFilePath());
    }

    // An installed program outside the build folder: only the data folder
    // beside it, "<prefix>/share/quellary".
    void installedProgramUsesShareFolder()
    {
        const QString prefix = QDir(m_current).filePath("../prefix");
        QVERIFY(QDir().mkpath(prefix + "/bin"));
        QCOMPARE(ProgramDataFolders(prefix + "/bin"),
                 QStringList{QDir::cleanPath(prefix + "/share/quellary")});
        // An unknown program folder gives no folders at all, not a path built on an empty text.
        QCOMPARE(ProgramDataFolders(QString()), QStringList());
    }
};

// This main creates a QCoreApplication, which applicationDirPath() needs.
QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_data_files.moc"
