// The main window's print commands: Print Project, Printer Setup and Print
// Preview. The window keeps the printer the user chose; the first of these
// commands turns it to landscape, later ones leave its orientation to the
// user. Each printout works on a copy of the project's print settings.
#include "core/app/user_error.h"
#include "gui/app/main_window.h"
#include "gui/common/modal_windows.h"
#include "gui/document/table_printing.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace {

PrintOrientation OrientationOf(const QPrinter& printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Landscape
               ? PrintOrientation::Landscape
               : PrintOrientation::Portrait;
}

// The range the print dialog left on the printer. A page range prints
// those pages; the printer counts them from 1, 0 meaning "to the end".
PrintRequest RequestFrom(const QPrinter& printer, const Project& project)
{
    const Table& table = project.table();
    PrintRequest request;
    request.cells = {0, 0, table.columnCount() - 1, table.rowCount() - 1};
    request.tableFont = project.settings().font;
    switch (printer.printRange()) {
    case QPrinter::Selection:
        request.cells = table.selection();
        break;
    case QPrinter::PageRange:
        request.fromPage = printer.fromPage();
        request.toPage = printer.toPage();
        break;
    default:
        break;
    }
    return request;
}

// Where a PDF of the project goes unless the user says otherwise: its name
// in its folder, or in the home folder for a project without a file.
QString ProposedPdfName(const Project& project)
{
    const QString folder = project.fileName().isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(project.fileName()).absolutePath();
    return QDir(folder).filePath(project.title() + QStringLiteral(".pdf"));
}

// A printout to a file is done when the file holds a whole PDF: a full
// disk leaves it empty or cut short without the engine noticing.
bool HoldsWholePdf(const QString& fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile())
        return true; // a device or pipe: nothing to read back
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    constexpr qint64 kTail = 1024;
    file.seek(std::max<qint64>(0, file.size() - kTail));
    return file.read(kTail).contains("%%EOF");
}

} // namespace

QPrinter& TForm1::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void TForm1::renewPrinter()
{
    const QPrinter& chosen = Printer();
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (chosen.outputFormat() == QPrinter::NativeFormat && !chosen.printerName().isEmpty())
        fresh->setPrinterName(chosen.printerName());
    fresh->setOutputFormat(chosen.outputFormat());
    if (chosen.outputFormat() == QPrinter::PdfFormat)
        fresh->setOutputFileName(chosen.outputFileName());
    fresh->setPageLayout(chosen.pageLayout());
    fresh->setCopyCount(chosen.copyCount());
    fresh->setCollateCopies(chosen.collateCopies());
    fresh->setColorMode(chosen.colorMode());
    fresh->setDuplex(chosen.duplex());
    fresh->setDocName(chosen.docName());
    m_printer = std::move(fresh);
}

void TForm1::LandscapeOnce()
{
    if (LandscapeSetOnce)
        return;
    LandscapeSetOnce = true;
    Printer().setPageOrientation(QPageLayout::Landscape);
}

QString TForm1::PrintoutText() const
{
    return m_texts.TranslationActive ? m_texts.LookupText(QStringLiteral("Printout"))
                                     : QStringLiteral("Printout");
}

QString TForm1::PrintJobName(const QString& title) const
{
    return m_texts.TranslationActive ? title + PrintoutText() : title + QStringLiteral(" Printout");
}

void TForm1::reportPrintout(const PrintOutcome& outcome)
{
    if (outcome.printed == 0) {
        m_project.questions().information(
            m_texts.LookupText(QStringLiteral("The printout has only %1 pages."))
                .arg(outcome.pageCount));
        return;
    }
    const QPrinter& printer = Printer();
    const QString file =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (!file.isEmpty() && !HoldsWholePdf(file))
        throw UserError(QStringLiteral("Cannot print to %1").arg(file));
    if (file.isEmpty())
        SetStatusText(m_texts.MessageTexts.MsgFinished);
    else if (outcome.printed == 1)
        SetStatusText(m_texts.LookupText(QStringLiteral("1 page printed to %1")).arg(file));
    else
        SetStatusText(m_texts.LookupText(QStringLiteral("%1 pages printed to %2"))
                          .arg(outcome.printed)
                          .arg(file));
}

void TForm1::PrintProject1Click()
{
    Project& project = projectForCommand();
    LandscapeOnce();
    // An engine that failed once fails every later printout: each printout
    // gets a new one, with the printer and page set-up the user chose.
    renewPrinter();
    QPrinter& printer = Printer();
    PrintSettings settings = project.settings().printSettings;
    settings.jobName = PrintJobName(project.title());
    printer.setDocName(settings.jobName);
    printer.setPrintRange(QPrinter::AllPages);
    if (printer.outputFormat() == QPrinter::PdfFormat ||
        QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFileName(ProposedPdfName(project));

    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // Printing to a file stays on offer: without a print system it is
    // the only printer there is.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintSelection |
                      QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    ModalWindows::Run(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;

    SetStatusText(PrintoutText());
    settings.orientation = OrientationOf(printer);
    settings.titleText = project.title();
    reportPrintout(
        PrintTablePages(printer, project.table(), settings, RequestFrom(printer, project)));
}

void TForm1::SpeedItem6Click()
{
    PrintProject1Click();
}

void TForm1::PrintSetup1Click()
{
    LandscapeOnce();
    QPageSetupDialog dialog(&Printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    ModalWindows::Run(dialog);
}

void TForm1::PrintPreview1Click()
{
    Project& project = projectForCommand();
    // The preview shows what Print Project would print, so the first one
    // of the run turns the printer as Print Project would.
    LandscapeOnce();
    renewPrinter();
    QPrinter& printer = Printer();
    PrintSettings settings = project.settings().printSettings;
    settings.titleText = project.title();
    settings.jobName = PrintJobName(project.title());
    printer.setDocName(settings.jobName);
    // The preview shows every page; printing from it prints the range and
    // the cells its print dialog asks for.
    printer.setPrintRange(QPrinter::AllPages);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintPreviewDialog1"));
    // The preview's pages come back here, and so does the printout once
    // the preview's print dialog is accepted: the last request.
    std::optional<PrintOutcome> outcome;
    QString failure;
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        settings.orientation = OrientationOf(*target);
        outcome.reset();
        failure.clear();
        try {
            outcome =
                PrintTablePages(*target, project.table(), settings, RequestFrom(*target, project));
        } catch (const UserError& error) {
            failure = error.text();
        }
    });
    ModalWindows::Run(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    SetStatusText(PrintoutText());
    if (!outcome)
        throw UserError(failure);
    reportPrintout(*outcome);
}
