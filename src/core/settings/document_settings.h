#pragma once

#include "core/base/font_settings.h"
#include "core/settings/print_settings.h"
#include "core/settings/stored_property.h"

// The document window's stored settings (store section "Properties"),
// held once: the grid reads its options and font from here, the Options
// dialog edits them, the document store reads and writes them.
struct DocumentSettings
{
    PrintSettings printSettings;
    bool lookupHistory = true;
    bool selectionRectangle = true;
    bool sizeWhileTypingHeight = false;
    bool sizeWhileTypingWidth = true;
    FontSettings font;                    // Arial, height -11
    bool showTipAtStartup = true;         // CheckBox2
    bool autoSizeAfterReadDisk = true;    // CheckBox3
    bool autoSizeAfterReadMusicCD = true; // CheckBox4
    bool autoSizeOnFontChange = true;     // CheckBox5
    // Save keeps the file it replaces as "<name>.qlx~" ("KeepBackupCopy").
    bool keepBackupCopy = true;
    // How many seconds the recovery copy of unsaved changes may be behind;
    // 0 keeps none while the program runs ("RecoveryCopySeconds").
    int recoveryCopySeconds = 60;
    static constexpr int kMaxRecoveryCopySeconds = 24 * 60 * 60;

    bool operator==(const DocumentSettings&) const = default;
};

// "StringGrid1.PrintSettings", "StringGrid1.LookupHistory",
// "StringGrid1.SelectionRectangle", "StringGrid1.SizeWhileTyping",
// "StringGrid1.Font", "CheckBox2.Checked" ... "CheckBox5.Checked",
// "KeepBackupCopy", "RecoveryCopySeconds".
PropertyList DocumentSettingsProperties(DocumentSettings& settings,
                                        int pixelsPerInch = kDefaultPixelsPerInch);

// Read Music CD (section "Properties"): "Edit1.Text", the CDDB user name.
inline const QString kDefaultCddbUserName = QStringLiteral("User");
PropertyList ReadMusicCdProperties(QString& userName);

// Tip of the Day (section "Tip"): "Label3.Caption", the number of the tip shown last.
inline const QString kDefaultLastTip = QStringLiteral("1");
PropertyList TipOfDayProperties(QString& lastTipCaption);
