/*
 * Finds the topic of a context number by reading the map file from the start on each call, so an
 * edited file takes effect at once. The first matching line wins.
 */
#include "gui/help/help_contexts.h"

#include "gui/common/help_files.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// "number = topic" lines of the [Contexts] section; ';' starts a comment.
QString topicInMap(QTextStream& in, int context)
{
    // Compiled once and reused. The topic may not contain spaces: a line such as "5 = a b" does
    // not match and is skipped.
    static const QRegularExpression entry(QStringLiteral(R"(^\s*(\d+)\s*=\s*(\S+)\s*$)"));
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[Contexts]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const QRegularExpressionMatch match = entry.match(line);
        // Compared as numbers, so "090" also answers for 90.
        if (inSection && match.hasMatch() && match.captured(1).toInt() == context)
            return match.captured(2);
    }
    return QString();
}

} // namespace

QString HelpTopicOf(int context)
{
    QFile map(HelpFilePath(QStringLiteral("contexts.ini")));
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&map);
    return topicInMap(in, context);
}
