/*
 * Turns a table into printed pages in two stages. First a PrintLayout is built from the printable
 * area and from callbacks that measure text on the printer itself, so that layout and drawing
 * agree on sizes. Then the requested pages are drawn one by one with the same fonts. A printer
 * failure at the start, between pages or at the end surfaces as a UserError.
 */
#include "gui/document/table_printing.h"

#include "core/app/user_error.h"
#include "core/print/print_layout.h"
#include "gui/settings/font_settings_qt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// A print font at its size in points, so that it scales to the printer.
QFont PrinterFont(const FontSettings& settings)
{
    QFont font = ToQFont(settings);
    // A height that is not positive falls back to 11 pixels; FontRatio uses the same fallback, so
    // the two stay consistent.
    const int pixels = settings.pixelHeight() > 0 ? settings.pixelHeight() : 11;
    // An inch has 72 points: at 96 pixels per inch, 11 pixels would become 8.25 points.
    font.setPointSizeF(pixels * 72.0 / kDefaultPixelsPerInch);
    return font;
}

struct PrintFonts
{
    QFont cells;
    QFont header;
    QFont footer;

    const QFont& of(PrintFontRole role) const
    {
        return role == PrintFontRole::Header   ? header
               : role == PrintFontRole::Footer ? footer
                                               : cells;
    }
};

PrintMeasure MeasureOn(QPaintDevice& device, const PrintFonts& fonts, double cellFontRatio)
{
    // The callbacks hold the device and the fonts by reference, so both must live as long as the
    // returned measure is used.
    return {[&device, &fonts](PrintFontRole role, const QString& text) {
                return QFontMetrics(fonts.of(role), &device).horizontalAdvance(text);
            },
            [&device, &fonts](PrintFontRole role) {
                return QFontMetrics(fonts.of(role), &device).height();
            },
            cellFontRatio};
}

// How much larger the cells' print font is than the table's font.
double FontRatio(const FontSettings& print, const FontSettings& screen)
{
    const int printPixels = print.pixelHeight() > 0 ? print.pixelHeight() : 11;
    const int screenPixels = screen.pixelHeight() > 0 ? screen.pixelHeight() : 11;
    // Converted before dividing to keep the fraction: 22 over 11 pixels gives 2.0, and 14 over 11
    // about 1.27 instead of 1.
    return double(printPixels) / double(screenPixels);
}

QString PrinterFailure(const QPrinter& printer)
{
    // An output file name means printing to a file, so the message names that file instead of the
    // printer.
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("Cannot print to %1").arg(printer.outputFileName());
    return QStringLiteral("Printer error on %1").arg(printer.printerName());
}

void DrawPage(QPainter& painter, const PrintedPage& page, const PrintFonts& fonts,
              const PrintSettings& settings, int lineWidth)
{
    const QColor textColour = ToQColor(settings.font.color, Qt::black);
    painter.setFont(fonts.cells);
    painter.setPen(textColour);
    // Metrics of the painter's device, so that texts are shortened by their width on paper and not
    // on screen.
    const QFontMetrics metrics(fonts.cells, painter.device());
    for (const PrintedCell& cell : page.cells) {
        if (cell.text.isEmpty())
            continue;
        const QString shown = metrics.elidedText(cell.text, Qt::ElideRight, cell.textRect.width());
        painter.drawText(cell.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shown);
    }
    // Flat caps end each line exactly at its end points, however wide the pen is.
    painter.setPen(QPen(Qt::black, lineWidth, Qt::SolidLine, Qt::FlatCap));
    for (const QLine& line : page.lines)
        painter.drawLine(line);
    for (const PrintedText& text : page.texts) {
        const FontSettings& font =
            text.font == PrintFontRole::Header ? settings.headerFont : settings.footerFont;
        painter.setFont(fonts.of(text.font));
        painter.setPen(ToQColor(font.color, Qt::black));
        painter.drawText(text.rect, int(text.alignment) | Qt::TextDontClip | Qt::TextSingleLine,
                         text.text);
    }
}

} // namespace

PrintOutcome PrintTablePages(QPrinter& printer, const Table& table, const PrintSettings& settings,
                             const PrintRequest& request, const QDateTime& printedAt)
{
    printer.setDocName(settings.jobName);
    const PrintFonts fonts{PrinterFont(settings.font), PrinterFont(settings.headerFont),
                           PrinterFont(settings.footerFont)};
    // The printable area in the printer's own pixels, the unit the painter draws in. Only its size
    // goes into the layout.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const PrintLayout layout(table, request.cells, settings,
                             PrintPageGeometry{area.width(), area.height(), printer.resolution()},
                             MeasureOn(printer, fonts, FontRatio(settings.font, request.tableFont)),
                             printedAt);

    // A range that runs past the printout ends at its last page; one that
    // starts past it prints nothing.
    const int count = layout.pageCount();
    const int first = std::max(1, request.fromPage);
    // This also covers a layout without pages, and it returns before a print job is begun.
    if (first > count)
        return {0, count};
    // Pages 3 to 9 of 5 become 3 to 5, and the result is {3, 5}. An end before the start is raised
    // to it, so 4 to 2 prints page 4. The check above guarantees first <= count, which clamp
    // needs.
    const int last = std::clamp(request.toPage > 0 ? request.toPage : count, first, count);

    QPainter painter;
    if (!painter.begin(&printer))
        throw UserError(PrinterFailure(printer));
    // The line width follows the resolution: 3 pixels at 600 dpi, and never less than 1.
    const int lineWidth = std::max(1, printer.resolution() / 200);
    for (int number = first; number <= last; ++number) {
        // begin() has already opened the first page; asking for a new one there would leave a
        // blank sheet.
        if (number > first && !printer.newPage()) {
            painter.end();
            throw UserError(PrinterFailure(printer));
        }
        DrawPage(painter, layout.page(number), fonts, settings, lineWidth);
    }
    painter.end();
    // Asked after end(), since finishing the job can still fail once the last page is drawn.
    if (printer.printerState() == QPrinter::Error)
        throw UserError(PrinterFailure(printer));
    return {last - first + 1, count};
}
