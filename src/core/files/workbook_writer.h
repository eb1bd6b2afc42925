#pragma once

#include "core/files/biff_records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

// A new Excel 97-2003 workbook (.xls, BIFF8) of one worksheet, "Sheet1",
// filled with texts and saved. Every value is written as a text cell, so
// that the workbook shows exactly the texts it was given ("007" stays
// "007"); an empty text leaves its cell empty.
class WorkbookWriter
{
public:
    // The size of a BIFF8 worksheet and the longest text of one cell.
    static constexpr int kMaxRows = Biff::kSheetRows;
    static constexpr int kMaxColumns = Biff::kSheetColumns;
    static constexpr int kMaxTextLength = 32767;

    // The texts of a range as UTF-8, indexed from its top left cell [0, 0].
    using RangeTexts = std::function<QByteArrayView(int row, int column)>;

    // Writes the texts into the cells of a range such as "A1:C12". Throws
    // UserError when the range does not fit on a worksheet or a text is
    // longer than a cell holds; the sheet is then unchanged.
    void setRangeValue(const QString& address, const RangeTexts& texts);

    // How far saving has got, in steps of work; it may throw to stop.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // Writes the workbook to the file. The previous file survives a failure
    // or a stop (the new one goes to a temporary file that replaces it only
    // when complete); throws UserError.
    void saveAs(const QString& fileName, const Progress& progress = {}) const;

    // The worksheet's message for a table that does not fit on it.
    static QString tooLargeText(qint64 columns, qint64 rows);

private:
    static constexpr quint32 kEmpty = 0xFFFFFFFF;

    // Each distinct text once, in the encoded form of the shared-string
    // table, one after the other.
    struct SharedStrings
    {
        QHash<QByteArray, quint32> indexOf;
        QByteArray encoded;
        std::vector<qsizetype> starts;
    };

    class StepCounter;

    // The workbook stream that saveAs puts into the compound file.
    QByteArray workbookStream(StepCounter& steps) const;
    quint32 sharedString(QByteArrayView utf8);
    void growTo(int columns, int rows);
    QByteArray globalsStream(qsizetype& sheetOffsetAt, StepCounter& steps) const;
    QByteArray sheetStream(StepCounter& steps) const;

    // The cells from A1 to the furthest cell written, row by row: the index
    // of each cell's text in the shared strings, or kEmpty.
    int m_columns = 0;
    int m_rows = 0;
    std::vector<quint32> m_cells;
    SharedStrings m_strings;
};
