// The HTML export on any cell texts: no text can open a tag or leave its
// attribute. Take away every piece of markup the exporter writes; what is
// left (the cells' contents) holds no "<", ">" or '"'.
#include "fuzz_support.h"

#include "core/document/table.h"
#include "core/files/html_export.h"

#include <QFile>
#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Each byte becomes two zero-padded hex digits: 10, 255, 0 give "#0AFF00". Upper case matters,
    // as the markup pattern below accepts only A-F.
    const QString background = QStringLiteral("#%1%2%3")
                                   .arg(data[0], 2, 16, QLatin1Char('0'))
                                   .arg(data[1], 2, 16, QLatin1Char('0'))
                                   .arg(data[2], 2, 16, QLatin1Char('0'))
                                   .toUpper();
    const QStringList rows =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3))
            .split(QLatin1Char('\n'))
            .mid(0, 200);
    Table table;
    // One row more than the input has lines, so the export also meets a row of empty cells.
    table.setRowCount(int(rows.size()) + 1);
    table.setColumnCount(4);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('\t'));
        // Cells past the fourth are dropped; a shorter line leaves the rest of its row empty.
        for (int c = 0; c < 4 && c < cells.size(); ++c)
            table.setCell(c, r, cells[c]);
    }
    const QString path = ScratchFile("export.htm", nullptr, 0);
    ExportHtmlFile(table, path, background);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        PropertyFailed("the export wrote no file");
    // Latin-1 turns every byte into one character, so no byte is lost or merged before the search.
    QString html = QString::fromLatin1(file.readAll());
    // The address in HREF may hold no quote or angle bracket: a tag such as <A HREF="a"b"> does
    // not match, stays in the text and fails the check below.
    static const QRegularExpression markup(QStringLiteral(
        R"(<table border=1>|</table><p>|</?tr>|<td nowrap BGCOLOR="#[0-9A-F]{6}">|<td nowrap>|)"
        R"(</td>|</?B>|<br>|<A HREF="[^"<>]*">|</A>)"));
    html.remove(markup);
    if (html.contains(QLatin1Char('<')) || html.contains(QLatin1Char('>')) ||
        html.contains(QLatin1Char('"')))
        PropertyFailed("a cell text opens a tag or leaves an attribute");
    return 0;
}
