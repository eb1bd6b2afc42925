/*
 * Ties the fields of settings objects to their stored value names, so that one property list
 * describes a group of settings to the code that reads or writes it. The document list nests the
 * print settings and the font as objects of their own.
 */
#include "core/settings/document_settings.h"

#include "core/settings/font_property.h"

#include <algorithm>

// The list works on the caller's object: the accessors below capture `s` by reference, so it must
// outlive the list. The table font is limited to kTableFontSizes, whereas the print fonts inside
// PrintSettingsProperty get no range.
PropertyList DocumentSettingsProperties(DocumentSettings& s, int pixelsPerInch)
{
    auto name = [](const char* entry) { return ValueNameOf(QString::fromLatin1(entry)); };
    return {
        PrintSettingsProperty(name("StringGrid1.PrintSettings"), s.printSettings, pixelsPerInch),
        BooleanProperty(name("StringGrid1.LookupHistory"), s.lookupHistory),
        BooleanProperty(name("StringGrid1.SelectionRectangle"), s.selectionRectangle),
        ObjectProperty(name("StringGrid1.SizeWhileTyping"),
                       {BooleanProperty(QStringLiteral("Height"), s.sizeWhileTypingHeight),
                        BooleanProperty(QStringLiteral("Width"), s.sizeWhileTypingWidth)}),
        FontProperty(name("StringGrid1.Font"), s.font, pixelsPerInch, kTableFontSizes),
        BooleanProperty(name("CheckBox2.Checked"), s.showTipAtStartup),
        BooleanProperty(name("CheckBox3.Checked"), s.autoSizeAfterReadDisk),
        BooleanProperty(name("CheckBox4.Checked"), s.autoSizeAfterReadMusicCD),
        BooleanProperty(name("CheckBox5.Checked"), s.autoSizeOnFontChange),
        BooleanProperty(QStringLiteral("KeepBackupCopy"), s.keepBackupCopy),
        IntegerProperty(
            QStringLiteral("RecoveryCopySeconds"), [&s] { return s.recoveryCopySeconds; },
            [&s](int seconds) {
                // An out-of-range number is brought to the nearest end, not dropped: -5 becomes 0
                // and 100000 becomes 86400, one day.
                s.recoveryCopySeconds =
                    std::clamp(seconds, 0, DocumentSettings::kMaxRecoveryCopySeconds);
            }),
    };
}

PropertyList ReadMusicCdProperties(QString& userName)
{
    return {TextProperty(ValueNameOf(QStringLiteral("Edit1.Text")), userName)};
}

PropertyList TipOfDayProperties(QString& lastTipCaption)
{
    return {TextProperty(ValueNameOf(QStringLiteral("Label3.Caption")), lastTipCaption)};
}
