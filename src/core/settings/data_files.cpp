/*
 * Builds the ordered list of folders that may hold data files and picks the first one that has a
 * given file. FindDataFile asks DataFolders, which starts with the current folder and adds either
 * the folder from the environment variable or those that ProgramDataFolders derives from the
 * executable's place. No result is kept, so each call follows the current folder and environment
 * of that moment.
 */
#include "core/settings/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// `folder` is `root` or lies below it; both are compared as real paths so
// that symbolic links do not hide a build folder.
bool liesWithin(const QString& folder, const QString& root)
{
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist; without this test two missing
    // paths would compare equal.
    if (realFolder.isEmpty() || realRoot.isEmpty())
        return false;
    // The added slash keeps siblings out: "/a/build2" is not within "/a/build".
    return realFolder == realRoot || realFolder.startsWith(realRoot + QLatin1Char('/'));
}

QString programFolder()
{
    // Without an application object (some tests) there is no program folder.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

} // namespace

QStringList ProgramDataFolders(const QString& folder)
{
    QStringList folders;
    if (folder.isEmpty())
        return folders;
    // cleanPath works on the text alone, so the folder need not exist.
    folders << QDir::cleanPath(QDir(folder).filePath(QStringLiteral(QUELLARY_DATA_FROM_PROGRAM)));
    if (liesWithin(folder, QStringLiteral(QUELLARY_BINARY_DIR)))
        folders << QStringLiteral(QUELLARY_SOURCE_DIR "/lang")
                << QStringLiteral(QUELLARY_SOURCE_DIR);
    return folders;
}

QStringList DataFolders()
{
    QStringList folders{QDir::currentPath()};
    if (qEnvironmentVariableIsSet(kDataFolderVariable)) {
        const QString chosen = qEnvironmentVariable(kDataFolderVariable);
        if (!chosen.isEmpty())
            folders << chosen;
        return folders;
    }
    return folders << ProgramDataFolders(programFolder());
}

QString FindDataFile(const QString& relativePath)
{
    const QStringList folders = DataFolders();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(relativePath);
        if (QFileInfo::exists(path))
            return QDir::toNativeSeparators(path);
    }
    // first() is valid because DataFolders starts every list with the current folder.
    return QDir::toNativeSeparators(QDir(folders.first()).filePath(relativePath));
}
