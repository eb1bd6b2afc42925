#include "core/document/copy_text.h"

#include "core/document/cell_text.h"

#include <QByteArray>

#include <algorithm>

namespace {

// `rect` cut down to the data cells; empty (left > right) when nothing is left.
CellRect dataCellsOf(const Table& table, const CellRect& rect)
{
    return {std::max(rect.left, table.fixedColumns()), std::max(rect.top, table.fixedRows()),
            std::min(rect.right, table.columnCount() - 1),
            std::min(rect.bottom, table.rowCount() - 1)};
}

bool isEmpty(const CellRect& rect)
{
    return rect.left > rect.right || rect.top > rect.bottom;
}

} // namespace

QString CopyText(const Table& table, const CellRect& rect)
{
    const CellRect block = dataCellsOf(table, rect);
    if (isEmpty(block))
        return {};
    // Gather the UTF-8 bytes and convert once: a block of a million rows
    // would otherwise make a QString per cell.
    QByteArray bytes;
    for (int r = block.top; r <= block.bottom; ++r) {
        if (r > block.top)
            bytes += "\r\n";
        for (int c = block.left; c <= block.right; ++c) {
            if (c > block.left)
                bytes += '\t';
            bytes.append(table.cellUtf8(c, r));
        }
    }
    return Utf8CellText(bytes);
}

CutResult CutText(Table& table, const CellRect& rect)
{
    const CellRect block = dataCellsOf(table, rect);
    if (isEmpty(block))
        return {};
    CutResult result{CopyText(table, block), TableChange::inCells(block)};
    for (int r = block.top; r <= block.bottom; ++r)
        for (int c = block.left; c <= block.right; ++c)
            table.setCellUtf8(c, r, {});
    return result;
}
