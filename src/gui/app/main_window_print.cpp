// The main window's print commands: Print Project, Printer Setup and Print
// Preview. The run has one printer; the first of these commands turns it
// to landscape, later ones leave its orientation to the user.
#include "core/app/landscape_set_once.h"
#include "gui/app/main_window.h"
#include "gui/common/modal_windows.h"
#include "gui/document/table_printing.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

PrintOrientation OrientationOf(const QPrinter& printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Landscape
               ? PrintOrientation::Landscape
               : PrintOrientation::Portrait;
}

// The range the print dialog left on the printer. A page range prints
// those pages; the printer counts them from 1, 0 meaning "to the end".
PrintRequest RequestFrom(const QPrinter& printer, const Table& table)
{
    PrintRequest request;
    request.cells = {0, 0, table.columnCount() - 1, table.rowCount() - 1};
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

} // namespace

QPrinter& TForm1::Printer()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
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

void TForm1::PrintProject1Click()
{
    Project& project = projectForCommand();
    PrintSettings& settings = project.settings().printSettings;
    LandscapeOnce();
    QPrintDialog dialog(&Printer(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // Printing to a file stays on offer: without a print system it is
    // the only printer there is.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintSelection |
                      QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    settings.jobName = PrintJobName(project.title());
    Printer().setDocName(settings.jobName);
    Printer().setPrintRange(QPrinter::AllPages);
    ModalWindows::Run(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;

    SetStatusText(PrintoutText());
    settings.orientation = OrientationOf(Printer());
    settings.titleText = project.title();
    PrintTablePages(Printer(), project.table(), settings, RequestFrom(Printer(), project.table()));
    SetStatusText(m_texts.MessageTexts.MsgFinished);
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
    PrintSettings settings = project.settings().printSettings;
    settings.orientation = OrientationOf(Printer());
    settings.titleText = project.title();
    settings.jobName = PrintJobName(project.title());
    QPrintPreviewDialog dialog(&Printer(), this);
    dialog.setObjectName(QStringLiteral("PrintPreviewDialog1"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* printer) {
        // The preview shows what the print dialog would print: all pages.
        PrintRequest request;
        request.cells = {0, 0, project.table().columnCount() - 1, project.table().rowCount() - 1};
        PrintTablePages(*printer, project.table(), settings, request);
    });
    ModalWindows::Run(dialog);
}
