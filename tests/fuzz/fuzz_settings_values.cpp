// The settings store's value decoding on any texts: every stored value of the
// document and program settings (fonts, sets, enumerations, numbers) takes a
// line of the input. Nothing crashes, and what is stored reads back and
// stores again unchanged.
#include "fuzz_support.h"

#include "core/settings/document_settings.h"
#include "core/settings/program_settings.h"
#include "core/settings/stored_property.h"

#include <QStringList>

namespace {

// Applies one input line to each stored value in turn, trimmed as the
// store gives it.
void decodeAll(const PropertyList& list, const QStringList& lines)
{
    qsizetype next = 0;
    for (const StoredValue& value : FlattenedValues(list)) {
        if (lines.isEmpty())
            return;
        value.property->decode(lines[next++ % lines.size()].trimmed());
    }
}

QStringList encodeAll(const PropertyList& list)
{
    QStringList texts;
    for (const StoredValue& value : FlattenedValues(list))
        texts << value.property->encode();
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size))
            .split(QLatin1Char('\n'));

    DocumentSettings document;
    ProgramSettings program;
    decodeAll(DocumentSettingsProperties(document), lines);
    decodeAll(ProgramSettingsProperties(program), lines);

    (void)DecodeInteger(lines.first());
    (void)DecodeSet(lines.first(), {QStringLiteral("goA"), QStringLiteral("goB")});
    (void)DecodeIdentifier(lines.first(), {QStringLiteral("fpNever"), QStringLiteral("fpGrow")});

    // What the program stores, it reads back and stores again unchanged. The
    // first store may settle a damaged or foreign value: a font read with a
    // Height between two point sizes takes the height of the Size stored
    // beside it on the next read (settings that hold both give the Size the
    // last word: it is read after the Height).
    const auto storedAndRead = [](DocumentSettings& settings) {
        const QStringList stored = encodeAll(DocumentSettingsProperties(settings));
        DocumentSettings read;
        decodeAll(DocumentSettingsProperties(read), stored);
        return read;
    };
    DocumentSettings once = storedAndRead(document);
    const DocumentSettings twice = storedAndRead(once);
    if (!(twice == once))
        PropertyFailed("stored document settings change on a second store and read");
    return 0;
}
