#pragma once

#include <QString>

#include <memory>

class QSettings;

// The per-user settings store: a tree of sections holding named text values
// (organisation "Marrowby", application "Quellary", the platform's native
// format). A section name may name a sub-section with a backslash, as in
// "FormState\TForm1.Recent".
//
// Each instance opens the store afresh, so it sees what other instances
// wrote. Writes reach the disk at sync() or when the instance is destroyed.
class SettingsStore
{
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The stored text of a value, trimmed, or defaultValue when the section
    // or the value is missing.
    QString ReadValue(const QString& section, const QString& name,
                      const QString& defaultValue) const;
    // A whole number: decimal, or hexadecimal after "0x"; defaultValue when
    // the value is missing or is not a number.
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    // Stores the text, trimmed, creating the section when needed.
    void WriteValue(const QString& section, const QString& name, const QString& text);
    // Deletes the section with all its values and sub-sections.
    void EraseSection(const QString& section);

    // Writes pending changes to the disk; throws UserError when that fails.
    void sync();
    // The file behind the store (for messages and tests).
    QString fileName() const;

private:
    QString keyOf(const QString& section, const QString& name) const;

    std::unique_ptr<QSettings> m_settings;
};

// Section names of the program's stores.
inline const QString kFormStateSection = QStringLiteral("FormState");
inline const QString kPropertiesSection = QStringLiteral("Properties");
inline const QString kTipSection = QStringLiteral("Tip");
inline const QString kRecentFilesSection = QStringLiteral("FormState\\TForm1.Recent");
