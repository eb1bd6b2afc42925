/*
 * Supplies the build's version string and shortens it to major and minor for display.
 */
#include "core/app/program_version.h"

#include <QStringList>

QString ProgramVersion()
{
    return QStringLiteral(QUELLARY_VERSION);
}

QString VersionLine(const QString& fourPartVersion)
{
    const QStringList parts = fourPartVersion.split(QLatin1Char('.'));
    bool majorOk = false;
    bool minorOk = false;
    // value() gives an empty string for a missing part and toInt then fails, so "7" reads as
    // Unknown.
    const int major = parts.value(0).toInt(&majorOk);
    const int minor = parts.value(1).toInt(&minorOk);
    const QString number = majorOk && minorOk && major >= 0 && minor >= 0
                               ? QStringLiteral("%1.%2").arg(major).arg(minor)
                               : QStringLiteral("Unknown");
    return QStringLiteral("Version ") + number;
}
