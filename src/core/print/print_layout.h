#pragma once

#include "core/document/table.h"
#include "core/settings/print_settings.h"

#include <QDateTime>
#include <QLine>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

// The page layout of a printout: which cells, lines and texts go where on
// which page. Plain C++ without a painter; the GUI draws what it returns.
// Lengths are in the printer's device pixels, measured from the top left of
// the page's printable area.

// The three fonts of a printout.
enum class PrintFontRole
{
    Cells,  // the table's cells
    Header, // the texts at the top of the page (the title)
    Footer  // the texts at the bottom (date, time, page number)
};

// Measures texts in the printer's fonts, in device pixels.
struct PrintMeasure
{
    std::function<int(PrintFontRole, const QString&)> textWidth;
    std::function<int(PrintFontRole)> lineHeight;
    // How much larger the cells' print font is than the table's font on
    // screen: a column prints at least its screen width grown so.
    double cellFontRatio = 1.0;
};

// The printable area of a page and the printer's resolution.
struct PrintPageGeometry
{
    int width = 0;
    int height = 0;
    int dotsPerInch = 300;
};

struct PrintedCell
{
    int column = 0;
    int row = 0;
    QRect rect;     // the cell's box
    QRect textRect; // where its text goes: the box less a small inset
    QString text;
};

struct PrintedText
{
    QString text;
    QRect rect; // the text's box: its measured width, one line high
    // Where it sits within the printable width; the driver draws the text
    // in `rect` aligned so, should its own measure differ slightly.
    Qt::Alignment alignment;
    PrintFontRole font = PrintFontRole::Header;
};

struct PrintedPage
{
    int number = 1; // from 1
    std::vector<PrintedCell> cells;
    std::vector<QLine> lines;
    std::vector<PrintedText> texts;
};

// Lays a rectangle of the table out on pages. Wide tables go in bands of as
// many columns as fit, each band with all its rows before the next; the
// fixed row heads every page when the settings repeat it. Building the
// layout walks the rows once (their heights do not depend on the band), so
// it stays linear; a page's cells are made only when the page is asked for.
// The table must outlive the layout; the settings are copied.
class PrintLayout
{
public:
    // Screen pixels per inch of the table's column widths and row heights.
    static constexpr int kScreenDotsPerInch = 96;

    PrintLayout(const Table& table, const CellRect& cells, const PrintSettings& settings,
                const PrintPageGeometry& page, const PrintMeasure& measure,
                const QDateTime& printedAt);

    int pageCount() const { return int(m_bands.size() * m_rowPages.size()); }
    // The page of that number (1 … pageCount()).
    PrintedPage page(int number) const;
    // Where the table sits on every page: from the top of the first row to
    // the bottom of the area left for rows.
    int tableTop() const { return m_tableTop; }
    int tableBottom() const { return m_tableBottom; }
    // The factor that widened the columns to the page (1 when not fitted).
    double widthFactor() const { return m_widthFactor; }

private:
    struct Band
    {
        std::vector<int> columns;
        std::vector<int> widths;
        int left = 0;
        int width = 0;
    };
    struct RowPage
    {
        int firstRow = 0; // the table's rows firstRow … lastRow follow the heading
        int lastRow = -1;
        bool heading = false;
    };

    int toDevice(int screenPixels) const;
    int tenthsOfMillimetre(int tenths) const;
    void layOutBands(const std::vector<int>& fixedColumns, const std::vector<int>& columns);
    void layOutRows();
    int rowHeight(int row) const;
    void addFurniture(PrintedPage& page) const;
    void addRow(PrintedPage& page, const Band& band, int row, int top, int height) const;
    void addLines(PrintedPage& page, const Band& band, const std::vector<int>& rowEdges) const;
    int columnWidth(int column) const;
    // The widest printed text of a column in the cells' print font.
    int widestPrintedText(int column) const;

    const Table& m_table;
    CellRect m_cells;
    PrintSettings m_settings; // a copy: callers may pass a temporary
    PrintPageGeometry m_page;
    PrintMeasure m_measure;
    QDateTime m_printedAt;

    double m_widthFactor = 1.0;
    int m_tableTop = 0;
    int m_tableBottom = 0;
    int m_headerLine = 0; // height of the top text line, 0 when there is none
    int m_footerLine = 0;
    int m_minimumRowHeight = 0;
    std::vector<int> m_headingRows; // the fixed rows that head each page
    std::vector<int> m_headingHeights;
    int m_rowLimit = 1; // the tallest a row under the heading may be
    int m_firstBodyRow = 0;
    std::vector<Band> m_bands;
    std::vector<RowPage> m_rowPages;
};
