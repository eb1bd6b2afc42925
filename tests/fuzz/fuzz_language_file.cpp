// The language file and the language list on any bytes: lookups never
// crash and never return more than the longest text a lookup may give.
#include "fuzz_support.h"

#include "core/settings/language_list.h"
#include "core/settings/profile_reader.h"
#include "core/settings/text_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = ScratchFile("quellary.lng", data, size);
    TextLookup texts;
    texts.SetLanguageFilePath(path);
    texts.BeginTranslation(QStringLiteral("Deutsch"));
    texts.TranslateMessageTexts();
    for (const QString& key : {QStringLiteral("File"), QStringLiteral("Col:"), QString()})
        if (texts.LookupText(key).size() > ProfileReader::kMaxTextLength)
            PropertyFailed("a looked-up text is longer than the limit");

    // The input's own first line as section and key, so that the fuzzer can
    // reach any entry.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringView firstLine = QStringView(text).left(text.indexOf(QLatin1Char('\n')));
    const qsizetype middle = firstLine.size() / 2;
    const auto found = ProfileReader::findText(text, firstLine.left(middle), firstLine.mid(middle));
    if (found && found->size() > ProfileReader::kMaxTextLength)
        PropertyFailed("a found text is longer than the limit");

    (void)ReadLanguageList(path);
    (void)SplitLanguageList(text);
    return 0;
}
