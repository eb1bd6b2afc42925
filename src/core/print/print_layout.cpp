/*
 * Divides the chosen cells into bands of columns and runs of rows, then builds any one page from a
 * pair of these on request. The constructor does the dividing: it first settles the text lines and
 * the table's top and bottom, because the rows are fitted between them, then lays out the bands
 * and last the rows. Building a page picks its band and its run of rows and adds cells, lines and
 * surrounding texts. It computes body row heights again, so it relies on the row limit that the
 * row layout leaves behind.
 */
#include "core/print/print_layout.h"

#include "core/print/print_page_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <QStringList>

namespace {

// The space between a cell's box and its text, in screen pixels.
constexpr int kCellInset = 2;

bool atTop(PrintPosition position)
{
    return position == PrintPosition::TopLeft || position == PrintPosition::TopCenter ||
           position == PrintPosition::TopRight;
}

bool atBottom(PrintPosition position)
{
    return position == PrintPosition::BottomLeft || position == PrintPosition::BottomCenter ||
           position == PrintPosition::BottomRight;
}

Qt::Alignment horizontalAlignment(PrintPosition position)
{
    switch (position) {
    case PrintPosition::TopLeft:
    case PrintPosition::BottomLeft:
        return Qt::AlignLeft;
    case PrintPosition::TopRight:
    case PrintPosition::BottomRight:
        return Qt::AlignRight;
    // The callers' remaining positions are the two centred ones.
    default:
        return Qt::AlignHCenter;
    }
}

// The texts of one position, in the order title, date, time, page number,
// joined by a blank where they share it.
struct PlacedText
{
    PrintPosition position;
    QString text;
};

bool drawsHorizontals(PrintBorders borders)
{
    // The borders that draw around the table pass this test too; innerLinesOnlyAround then decides
    // which inner lines are dropped.
    return borders != PrintBorders::NoBorder && borders != PrintBorders::Vertical;
}

bool drawsVerticals(PrintBorders borders)
{
    return borders != PrintBorders::NoBorder && borders != PrintBorders::Horizontal;
}

// Borders drawn around the table only, not between its cells.
bool innerLinesOnlyAround(PrintBorders borders, bool horizontal)
{
    // AroundVertical drops the inner horizontals and keeps the inner verticals; AroundHorizontal
    // does the reverse.
    switch (borders) {
    case PrintBorders::Around:
        return true;
    case PrintBorders::AroundVertical:
        return horizontal;
    case PrintBorders::AroundHorizontal:
        return !horizontal;
    default:
        return false;
    }
}

} // namespace

PrintLayout::PrintLayout(const Table& table, const CellRect& cells, const PrintSettings& settings,
                         const PrintPageGeometry& page, const PrintMeasure& measure,
                         const QDateTime& printedAt)
    : m_table(table), m_settings(settings), m_page(page), m_measure(measure), m_printedAt(printedAt)
{
    // A resolution of zero would collapse every converted length to nothing.
    m_page.dotsPerInch = std::max(1, m_page.dotsPerInch);
    // The upper bounds stay at 0 or more even for an empty table, since std::clamp needs a range
    // that isn't reversed. The corners may come in either order: left 5 and right 2 become columns
    // 2 to 5.
    const int lastColumn = std::max(0, table.columnCount() - 1);
    const int lastRow = std::max(0, table.rowCount() - 1);
    m_cells.left = std::clamp(std::min(cells.left, cells.right), 0, lastColumn);
    m_cells.right = std::clamp(std::max(cells.left, cells.right), 0, lastColumn);
    m_cells.top = std::clamp(std::min(cells.top, cells.bottom), 0, lastRow);
    m_cells.bottom = std::clamp(std::max(cells.top, cells.bottom), 0, lastRow);

    const bool topTexts = atTop(settings.title) || atTop(settings.date) || atTop(settings.time) ||
                          atTop(settings.pageNr);
    const bool bottomTexts = atBottom(settings.title) || atBottom(settings.date) ||
                             atBottom(settings.time) || atBottom(settings.pageNr);
    // A line is reserved as soon as one text is placed there, even if that text turns out empty.
    m_headerLine = topTexts ? measure.lineHeight(PrintFontRole::Header) : 0;
    m_footerLine = bottomTexts ? measure.lineHeight(PrintFontRole::Footer) : 0;
    m_tableTop = m_headerLine + tenthsOfMillimetre(settings.headerSize);
    // The table keeps at least one pixel of height when header and footer would use up the page.
    m_tableBottom = std::max(m_tableTop + 1, m_page.height - m_footerLine -
                                                 tenthsOfMillimetre(settings.footerSize));
    m_minimumRowHeight = measure.lineHeight(PrintFontRole::Cells);

    std::vector<int> fixedColumns;
    int firstColumn = m_cells.left;
    // Repeated columns count from column 0 even if the selection starts further right. With one
    // fixed column, a selection of columns 0 to 5 gives 0 as fixed and 1 to 5 as body, so column 0
    // isn't printed twice; a selection of 3 to 5 gives 0 and then 3 to 5.
    if (settings.repeatFixedCols) {
        for (int c = 0; c < std::min(table.fixedColumns(), table.columnCount()); ++c)
            fixedColumns.push_back(c);
        firstColumn = std::max(firstColumn, table.fixedColumns());
    }
    std::vector<int> columns;
    for (int c = firstColumn; c <= m_cells.right; ++c)
        columns.push_back(c);
    layOutBands(fixedColumns, columns);

    // The rows are split like the columns. If the selection holds fixed rows only, the first body
    // row lies past its bottom and a page with just the heading results.
    m_firstBodyRow = m_cells.top;
    if (settings.repeatFixedRows) {
        for (int r = 0; r < std::min(table.fixedRows(), table.rowCount()); ++r)
            m_headingRows.push_back(r);
        m_firstBodyRow = std::max(m_firstBodyRow, table.fixedRows());
    }
    layOutRows();
}

int PrintLayout::toDevice(int screenPixels) const
{
    // A width or height from a damaged file stays a number the page can hold.
    constexpr double kLargest = 1e7;
    // At 300 dots per inch, 64 screen pixels become 64 * 300 / 96 = 200. Clamping comes before
    // rounding so that the result fits an int.
    const double device = double(screenPixels) * m_page.dotsPerInch / kScreenDotsPerInch;
    return int(std::lround(std::clamp(device, -kLargest, kLargest)));
}

int PrintLayout::tenthsOfMillimetre(int tenths) const
{
    // An inch has 254 tenths of a millimetre: 100 tenths at 300 dots per inch are 118.1, rounded
    // to 118.
    return int(std::lround(double(tenths) * m_page.dotsPerInch / 254.0));
}

int PrintLayout::columnWidth(int column) const
{
    // A fixed width ignores both the texts and the font ratio.
    if (m_settings.useFixedWidth)
        return std::max(0, toDevice(m_settings.fixedWidth + m_settings.columnSpacing));
    // The print font is often larger than the screen's: a column takes the
    // room its widest text needs in it, so that paper shows what the
    // screen shows. The bands cut a column wider than the page.
    const double ratio = std::clamp(m_measure.cellFontRatio, 0.1, 20.0);
    const int screen = toDevice(m_table.columnWidth(column));
    const qint64 scaled = std::llround(std::max(0, screen) * ratio);
    const int widest = widestPrintedText(column);
    // The text needs the inset on both sides and one spare pixel. At 300 dots per inch the inset
    // is 6, so a text of 210 asks for 223 and wins over a scaled screen width of 200. A column
    // without text keeps its screen width.
    const qint64 text = widest > 0 ? qint64(widest) + 2 * toDevice(kCellInset) + 1 : 0;
    const qint64 width = std::max(scaled, text) + toDevice(m_settings.columnSpacing);
    // The sum is formed in 64 bits and capped here, so narrowing it to int can't overflow.
    return int(std::clamp<qint64>(width, 0, std::numeric_limits<int>::max() / 4));
}

int PrintLayout::widestPrintedText(int column) const
{
    const auto measure = [this](const QString& text) {
        return m_measure.textWidth(PrintFontRole::Cells, text);
    };
    // The whole table: its own search, which measures only the texts that
    // could be the widest.
    if (m_cells.top == 0 && m_cells.bottom == m_table.rowCount() - 1)
        return m_table.widestText(column, measure);
    int widest = 0;
    // Repeated heading rows above the selection are printed too, so they count. With one fixed row
    // and a selection from row 5, row 0 is measured first and then row 5 onwards; heading rows
    // inside the selection are left to the second loop.
    const int headingRows = m_settings.repeatFixedRows ? m_table.fixedRows() : 0;
    for (int r = 0; r < std::min(headingRows, m_cells.top); ++r)
        widest = std::max(widest, measure(m_table.cell(column, r)));
    for (int r = m_cells.top; r <= m_cells.bottom; ++r)
        widest = std::max(widest, measure(m_table.cell(column, r)));
    return widest;
}

void PrintLayout::layOutBands(const std::vector<int>& fixedColumns, const std::vector<int>& columns)
{
    const int margins =
        tenthsOfMillimetre(m_settings.leftSize) + tenthsOfMillimetre(m_settings.rightSize);
    // Kept at 1 or more, so that margins wider than the page don't lead to a negative width.
    const int printable = std::max(1, m_page.width - margins);

    auto widthsOf = [&](const std::vector<int>& of) {
        std::vector<int> widths;
        for (int c : of)
            widths.push_back(columnWidth(c));
        return widths;
    };
    std::vector<int> fixedWidths = widthsOf(fixedColumns);
    std::vector<int> widths = widthsOf(columns);

    // Fitting scales every column by one factor, judged on the whole table.
    const qint64 total = std::accumulate(fixedWidths.begin(), fixedWidths.end(), qint64(0)) +
                         std::accumulate(widths.begin(), widths.end(), qint64(0));
    const PrintFitToPage fit = m_settings.fitToPage;
    const bool grow = fit == PrintFitToPage::Grow || fit == PrintFitToPage::Always;
    const bool shrink = fit == PrintFitToPage::Shrink || fit == PrintFitToPage::Always;
    if (total > 0 && ((grow && total < printable) || (shrink && total > printable))) {
        // With 1500 printable and a total of 2000 the factor is 0.75, and a column of 400 becomes
        // 300. Widths are rounded down so that their sum doesn't creep past the page and push the
        // last column into another band.
        m_widthFactor = double(printable) / double(total);
        for (auto* list : {&fixedWidths, &widths})
            for (int& w : *list)
                w = int(std::floor(w * m_widthFactor));
    }

    const int fixedTotal = std::accumulate(fixedWidths.begin(), fixedWidths.end(), 0);
    // The fixed columns stand in each band, so the body columns share only what they leave.
    const int room = std::max(1, printable - fixedTotal);
    auto startBand = [&] {
        Band band;
        band.columns = fixedColumns;
        band.widths = fixedWidths;
        band.width = fixedTotal;
        return band;
    };
    Band band = startBand();
    int used = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Bands are filled greedily, and a column wider than the room is cut to it. With room for
        // 1000, widths of 400, 500, 300 and 1200 give the bands 400 + 500, then 300, then 1000.
        // Testing that something is already used keeps a full-width column from leaving a band
        // without body columns before it.
        const int width = std::min(widths[i], room);
        if (used > 0 && used + width > room) {
            m_bands.push_back(std::move(band));
            band = startBand();
            used = 0;
        }
        band.columns.push_back(columns[i]);
        band.widths.push_back(width);
        band.width += width;
        used += width;
    }
    // The last band is added even when there are no body columns, so there is at least one band
    // and therefore at least one page.
    m_bands.push_back(std::move(band));

    const int leftMargin = tenthsOfMillimetre(m_settings.leftSize);
    // Each band is centred by its own width, so a narrow last band starts further right than a
    // full one.
    for (Band& b : m_bands)
        b.left = leftMargin + (m_settings.centered ? std::max(0, (printable - b.width) / 2) : 0);
}

int PrintLayout::rowHeight(int row) const
{
    // The result depends on m_rowLimit, which layOutRows changes between the heading and the body.
    // The limit is applied last and so wins over the minimum height of a text line.
    const int height = m_settings.useFixedHeight ? m_settings.fixedHeight : m_table.rowHeight(row);
    // A row never runs past the bottom of the page.
    return std::min(m_rowLimit,
                    std::max(m_minimumRowHeight, toDevice(height + m_settings.rowSpacing)));
}

void PrintLayout::layOutRows()
{
    // The heading takes at most half the page, the rows under it the rest.
    const int area = std::max(1, m_tableBottom - m_tableTop);
    // For an area of 1000 the heading may take 500. Two heading rows of 300 then get 300 and 200,
    // and a third would get 0.
    m_rowLimit = std::max(1, area / 2);
    int headingHeight = 0;
    for (int r : m_headingRows) {
        m_headingHeights.push_back(std::max(0, std::min(rowHeight(r), m_rowLimit - headingHeight)));
        headingHeight += m_headingHeights.back();
    }
    const int room = std::max(1, area - headingHeight);
    // From here on the limit is the room under the heading. It must stay so after construction,
    // because page() calls rowHeight again and has to get the heights that the page breaks were
    // based on.
    m_rowLimit = room;

    // A last row one before the first marks an empty run, which page() loops over zero times.
    RowPage current{m_firstBodyRow, m_firstBodyRow - 1, !m_headingRows.empty()};
    int used = 0;
    for (int r = m_firstBodyRow; r <= m_cells.bottom; ++r) {
        const int height = rowHeight(r);
        // With room for 500 and rows of 200, two rows fit and the third opens the next page. The
        // first row of a page is accepted without this test.
        if (used > 0 && used + height > room) {
            m_rowPages.push_back(current);
            current = RowPage{r, r - 1, !m_headingRows.empty()};
            used = 0;
        }
        current.lastRow = r;
        used += height;
    }
    // Adding the final run without a condition keeps m_rowPages from being empty; page() divides
    // by its size.
    m_rowPages.push_back(current);
}

PrintedPage PrintLayout::page(int number) const
{
    PrintedPage page;
    // A number out of range gives the nearest existing page instead of indexing past the vectors.
    number = std::clamp(number, 1, pageCount());
    page.number = number;
    const std::size_t index = std::size_t(number - 1);
    // All runs of rows of one band come before the next band. With two bands and three runs, page
    // 5 has index 4, which is the second band and its second run.
    const Band& band = m_bands[index / m_rowPages.size()];
    const RowPage& rows = m_rowPages[index % m_rowPages.size()];

    const std::size_t rowCount =
        std::size_t(rows.lastRow - rows.firstRow + 1) + (rows.heading ? m_headingRows.size() : 0);
    page.cells.reserve(rowCount * band.columns.size());
    // The edges start at the table's top and gain one per row, so there is one more edge than
    // rows. Each row starts at the edge where the previous one ended.
    std::vector<int> rowEdges{m_tableTop};
    rowEdges.reserve(rowCount + 1);
    auto add = [&](int row, int height) {
        addRow(page, band, row, rowEdges.back(), height);
        rowEdges.push_back(rowEdges.back() + height);
    };
    // Heading rows use their stored heights, since rowHeight now applies the limit of the body
    // rows.
    if (rows.heading)
        for (std::size_t i = 0; i < m_headingRows.size(); ++i)
            add(m_headingRows[i], m_headingHeights[i]);
    for (int r = rows.firstRow; r <= rows.lastRow; ++r)
        add(r, rowHeight(r));
    addLines(page, band, rowEdges);
    addFurniture(page);
    return page;
}

void PrintLayout::addRow(PrintedPage& page, const Band& band, int row, int top, int height) const
{
    const int inset = toDevice(kCellInset);
    int x = band.left;
    for (std::size_t i = 0; i < band.columns.size(); ++i) {
        const QRect box(x, top, band.widths[i], height);
        const int column = band.columns[i];
        // The inset narrows the text at left and right only; its height stays that of the row.
        page.cells.push_back(PrintedCell{column, row, box, box.adjusted(inset, 0, -inset, 0),
                                         m_table.cell(column, row)});
        x += band.widths[i];
    }
}

void PrintLayout::addLines(PrintedPage& page, const Band& band,
                           const std::vector<int>& rowEdges) const
{
    const PrintBorders borders = m_settings.borders;
    // Fewer than two edges mean that the page has no rows to draw lines for.
    if (rowEdges.size() < 2 || band.width <= 0)
        return;
    const int left = band.left;
    const int right = band.left + band.width;
    const int top = rowEdges.front();
    const int bottom = rowEdges.back();
    if (drawsHorizontals(borders))
        for (std::size_t i = 0; i < rowEdges.size(); ++i) {
            const bool outer = i == 0 || i + 1 == rowEdges.size();
            if (outer || !innerLinesOnlyAround(borders, true))
                page.lines.emplace_back(left, rowEdges[i], right, rowEdges[i]);
        }
    if (drawsVerticals(borders)) {
        int x = left;
        // There is one more line than columns: three columns have four verticals, the first and
        // last of them outer. Stepping by the same widths as addRow puts the lines on the cells'
        // edges.
        for (std::size_t i = 0; i <= band.widths.size(); ++i) {
            const bool outer = i == 0 || i == band.widths.size();
            if (outer || !innerLinesOnlyAround(borders, false))
                page.lines.emplace_back(x, top, x, bottom);
            if (i < band.widths.size())
                x += band.widths[i];
        }
    }
}

void PrintLayout::addFurniture(PrintedPage& page) const
{
    // This order is the order in which texts sharing a position are joined. The page count is
    // known here because the constructor has finished both divisions.
    const std::vector<PlacedText> placed{
        {m_settings.title, m_settings.titleText},
        {m_settings.date, FormatPrintDateTime(m_settings.dateFormat, m_printedAt)},
        {m_settings.time, FormatPrintDateTime(QStringLiteral("hh:nn"), m_printedAt)},
        {m_settings.pageNr, PageNumberText(m_settings, page.number, pageCount())},
    };
    const int left = tenthsOfMillimetre(m_settings.leftSize);
    const int width = std::max(1, m_page.width - left - tenthsOfMillimetre(m_settings.rightSize));
    for (PrintPosition position :
         {PrintPosition::TopLeft, PrintPosition::TopCenter, PrintPosition::TopRight,
          PrintPosition::BottomLeft, PrintPosition::BottomCenter, PrintPosition::BottomRight}) {
        QStringList texts;
        // A text set to none of the six positions is matched by no round of the loop and isn't
        // printed.
        for (const PlacedText& item : placed)
            if (item.position == position)
                texts << item.text;
        if (texts.isEmpty())
            continue;
        const bool top = atTop(position);
        const PrintFontRole font = top ? PrintFontRole::Header : PrintFontRole::Footer;
        const QString text = texts.join(QLatin1Char(' '));
        const Qt::Alignment alignment = horizontalAlignment(position);
        const int textWidth = m_measure.textWidth(font, text);
        // The box itself is moved into place: with a left margin of 100, a width of 2000 and a
        // text of 300, it starts at 100, at 950 when centred or at 1800 when aligned right.
        int x = left;
        if (alignment == Qt::AlignRight)
            x = left + width - textWidth;
        else if (alignment == Qt::AlignHCenter)
            x = left + (width - textWidth) / 2;
        // Header texts start at the top edge of the printable area, and footer texts end at its
        // bottom edge.
        const int y = top ? 0 : m_page.height - m_footerLine;
        page.texts.push_back(PrintedText{text,
                                         QRect(x, y, textWidth, top ? m_headerLine : m_footerLine),
                                         alignment | Qt::AlignVCenter, font});
    }
}
