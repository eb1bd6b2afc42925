// The file masks on any pattern and name: no crash, and matching stays
// quick for long runs of "*" and "?" (libFuzzer's -timeout catches a slow
// input). The input's first line is the mask text, the rest one name a line.
#include "fuzz_support.h"

#include "core/readers/file_masks.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size))
            .split(QLatin1Char('\n'));
    const QString pattern = SearchPattern(QStringLiteral("/media/cdrom"), lines.first());
    for (const QString& mask : SplitMasks(pattern)) {
        const NameMatcher matcher(SplitMask(mask).name);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const bool asText = matcher.matches(lines[i]);
            if (matcher.matchesUtf8(lines[i].toUtf8()) != asText)
                PropertyFailed("a name matches differently as UTF-8");
        }
    }
    return 0;
}
