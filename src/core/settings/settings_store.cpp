/*
 * Gives access to one user's settings as sections of named texts on top of QSettings. Reads,
 * writes and erasures all build their key in keyOf, so a section spelled with backslashes reaches
 * the same place each time. Numbers are read as text first and then parsed. Only sync tells the
 * caller, by an exception, that writing failed.
 */
#include "core/settings/settings_store.h"

#include "core/app/user_error.h"

#include <QSettings>
#include <QStringList>

#include <optional>

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Marrowby"),
                                             QStringLiteral("Quellary")))
{}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::keyOf(const QString& section, const QString& name) const
{
    QString key = section;
    // QSettings separates groups with a slash: "FormState\TForm1.Recent" with the name "Item_0"
    // becomes "FormState/TForm1.Recent/Item_0". With an empty name the result is the section's own
    // key, which EraseSection relies on.
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name.isEmpty() ? key : key + QLatin1Char('/') + name;
}

// A hand-edited INI value with unquoted commas comes back as a list; the
// store only knows texts, so it reads as the joined text.
static QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString SettingsStore::ReadValue(const QString& section, const QString& name,
                                 const QString& defaultValue) const
{
    const QVariant value = m_settings->value(keyOf(section, name));
    // Only a missing value gives the default; a stored empty text is returned as empty. The
    // default itself is not trimmed.
    if (!value.isValid())
        return defaultValue;
    return textOf(value).trimmed();
}

static std::optional<int> parseWholeNumber(const QString& text)
{
    bool ok = false;
    int number = 0;
    // Parsed as unsigned so that all 32 bits can be given: "0xFFFFFFFF" is accepted and becomes
    // -1.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        number = int(text.mid(2).toUInt(&ok, 16));
    else
        number = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

int SettingsStore::ReadInteger(const QString& section, const QString& name, int defaultValue) const
{
    const QString text = ReadValue(section, name, QString());
    // A missing value arrives as empty text, which does not parse, so it ends in the same default
    // as a malformed number.
    return parseWholeNumber(text).value_or(defaultValue);
}

void SettingsStore::WriteValue(const QString& section, const QString& name, const QString& text)
{
    m_settings->setValue(keyOf(section, name), text.trimmed());
}

void SettingsStore::EraseSection(const QString& section)
{
    // An empty key would erase the whole store.
    if (section.trimmed().isEmpty())
        return;
    m_settings->remove(keyOf(section, QString()));
}

void SettingsStore::sync()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw UserError(
            QStringLiteral("The settings could not be written to %1").arg(m_settings->fileName()));
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}
