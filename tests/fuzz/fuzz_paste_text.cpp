// Paste on any clipboard text, against a plain model of the rules: every
// line end (CR LF, LF or a lone CR) ends a row, a line end at the very end
// starts none, TAB separates cells. The first three bytes choose the
// table's data rows and the cell pasted at; the rest is the text, in UTF-8.
// The size PastedTableSize predicts must be the size PasteText makes.
#include "fuzz_support.h"

#include "common/paste_table.h"
#include "core/document/paste_text.h"

namespace {

// The pasted text's rows and cells, by the plainest reading of the rules.
QList<QStringList> modelRows(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int dataRows = 1 + data[0] % 8;
    const int column = 1 + data[1] % 4;
    const int row = 1 + data[2] % dataRows;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    Table table = PasteTargetTable(dataRows);
    const PastedSize predicted = PastedTableSize(table, column, row, text);
    const CellRect written = PasteText(table, column, row, text);
    if (predicted.columns != table.columnCount() || predicted.rows != table.rowCount())
        PropertyFailed("the predicted size is not the size pasted");
    if (predicted.written.right != written.right || predicted.written.bottom != written.bottom)
        PropertyFailed("the predicted cells are not the cells written");

    const QList<QStringList> rows = modelRows(text);
    if (written.bottom != row + rows.size() - 1)
        PropertyFailed("the rows written are not the text's lines");
    for (int j = 0; j < rows.size(); ++j)
        for (int k = 0; k < rows[j].size(); ++k)
            if (table.cell(column + k, row + j) != rows[j][k])
                PropertyFailed("a cell holds another text than the model's");
    if (table.rowCount() != std::max<qsizetype>(dataRows + 1, row + rows.size()))
        PropertyFailed("the paste added rows no line needed");
    return 0;
}
