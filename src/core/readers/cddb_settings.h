#pragma once

#include <QString>

class SettingsStore;

// Where Read Music CD finds its disc and its CDDB server: values of the
// store's "Properties" section that a user edits there.
struct CddbSettings
{
    static constexpr int kDefaultPort = 8880;
    static constexpr int kDefaultReplyTimeout = 120;
    // A public CDDBP server that is up.
    static inline const QString kDefaultHost = QStringLiteral("gnudb.gnudb.org");

    QString cdDevice;                // "CdDevice": a drive or a CD image; empty: the default drive
    QString cddbHost = kDefaultHost; // "CddbHost"
    int cddbPort = kDefaultPort;     // "CddbPort"
    int cddbReplyTimeout = kDefaultReplyTimeout; // "CddbReplyTimeout", seconds

    // The stored values; a missing, empty or unusable value gives its default.
    static CddbSettings read(const SettingsStore& store);
    // Stores the device, host and port (the values the Read Music CD window
    // lets the user change); the reply timeout is left as it is.
    void writeConnection(SettingsStore& store) const;

    bool operator==(const CddbSettings&) const = default;
};
