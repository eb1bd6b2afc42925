/*
 * Copies a project's state when constructed and compares two such copies, so a test can take one
 * before a change and one after undo and get the first difference as readable text. The
 * constructor fills the fields from the table and the settings. differenceFrom checks the size
 * first, since the cell comparison after it relies on that, and the current cell last.
 */
#pragma once

#include "core/project/project.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Everything of a project that undo must bring back, in a comparable form:
// the cells byte for byte, the counts and sizes, the fonts and, unless left
// out, the current cell.
struct ProjectImage
{
    int columns = 0;
    int rows = 0;
    int fixedColumns = 0;
    int fixedRows = 0;
    QList<QByteArray> cells;
    TableSizes sizes;
    FontSettings font;
    FontSettings printFont;
    int currentColumn = 0;
    int currentRow = 0;

    explicit ProjectImage(const Project& project)
    {
        const Table& table = project.table();
        columns = table.columnCount();
        rows = table.rowCount();
        fixedColumns = table.fixedColumns();
        fixedRows = table.fixedRows();
        // Row by row, so cell (c, r) lands at index r * columns + c; differenceFrom turns an index
        // back into a position by the same rule.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                cells << table.cellUtf8(c, r).toByteArray();
        sizes = table.sizes();
        font = project.settings().font;
        printFont = project.settings().printSettings.font;
        currentColumn = table.currentColumn();
        currentRow = table.currentRow();
    }

    // The first difference, empty when there is none.
    QString differenceFrom(const ProjectImage& other, bool currentCellToo = true) const
    {
        // Equal sizes mean equally long cell lists, so other.cells[i] below stays in range.
        if (columns != other.columns || rows != other.rows)
            return QStringLiteral("size %1x%2, expected %3x%4")
                .arg(columns)
                .arg(rows)
                .arg(other.columns)
                .arg(other.rows);
        if (fixedColumns != other.fixedColumns || fixedRows != other.fixedRows)
            return QStringLiteral("fixed counts differ");
        // With 4 columns, index 6 is cell (2, 1); without columns the list is empty and nothing
        // divides by zero. The bytes decide and are decoded just for the message. Both texts go
        // into one arg call, so a "%4" inside a cell is not taken for a placeholder.
        for (qsizetype i = 0; i < cells.size(); ++i)
            if (cells[i] != other.cells[i])
                return QStringLiteral("cell (%1, %2) is '%3', expected '%4'")
                    .arg(i % columns)
                    .arg(i / columns)
                    .arg(QString::fromUtf8(cells[i]), QString::fromUtf8(other.cells[i]));
        if (sizes.columnWidths != other.sizes.columnWidths)
            return QStringLiteral("column widths differ");
        if (sizes.rowHeights != other.sizes.rowHeights ||
            sizes.uniformRowHeight != other.sizes.uniformRowHeight)
            return QStringLiteral("row heights differ");
        if (!(font == other.font) || !(printFont == other.printFont))
            return QStringLiteral("font %1 %2, expected %3 %4")
                .arg(font.name)
                .arg(font.height)
                .arg(other.font.name)
                .arg(other.font.height);
        if (currentCellToo &&
            (currentColumn != other.currentColumn || currentRow != other.currentRow))
            return QStringLiteral("current cell (%1, %2), expected (%3, %4)")
                .arg(currentColumn)
                .arg(currentRow)
                .arg(other.currentColumn)
                .arg(other.currentRow);
        return {};
    }
};
