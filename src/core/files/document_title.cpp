#include "core/files/document_title.h"

namespace {

// The platform's folder separator; a backslash is an ordinary character of
// a Linux file name.
constexpr QChar kSeparator = QLatin1Char('/');

} // namespace

QString DocumentTitle(const QString& fileName)
{
    const QString name = fileName.mid(fileName.lastIndexOf(kSeparator) + 1);
    return name.left(qMax(0, int(name.size()) - 4));
}

QString FolderOf(const QString& fileName)
{
    return fileName.left(fileName.lastIndexOf(kSeparator) + 1);
}
