#pragma once

#include "core/settings/settings_store.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Points the settings store at a fresh configuration folder. Create it
// before the first settings access of the test program: the store's
// location is fixed at that moment for the whole process.
class TemporarySettings
{
public:
    TemporarySettings() { qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit()); }

    QString folder() const { return m_folder.path(); }

    // Empties the store between test functions.
    static void clear()
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("Marrowby"), QStringLiteral("Quellary"));
        settings.clear();
        settings.sync();
    }

    // The store's file as the user would see it in an editor.
    static QString fileText()
    {
        QFile file(SettingsStore().fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    // Replaces the store's file, as a user editing it by hand would.
    static void writeFileText(const QByteArray& text)
    {
        QFile file(SettingsStore().fileName());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The value names of one INI section, in file order.
    static QStringList namesInSection(const QString& section)
    {
        QStringList names;
        bool inside = false;
        for (const QString& line : fileText().split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('[')))
                inside = line == QLatin1Char('[') + section + QLatin1Char(']');
            else if (inside && line.contains(QLatin1Char('=')))
                names << line.section(QLatin1Char('='), 0, 0);
        }
        return names;
    }

private:
    QTemporaryDir m_folder;
};
