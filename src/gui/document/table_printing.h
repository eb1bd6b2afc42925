#pragma once

#include "core/document/table.h"
#include "core/settings/print_settings.h"

#include <QDateTime>

class QPrinter;

// What a printout covers: the cells, and the pages of the laid-out cells
// to print (from 1; 0 and 0 for all of them).
struct PrintRequest
{
    CellRect cells;
    int fromPage = 0;
    int toPage = 0;
    // The font the table shows on screen: a column is never printed
    // narrower than its screen width grown as the print font is larger.
    FontSettings tableFont;
};

// How many pages went to the printer, of how many the printout has. None
// when the range starts past the last page.
struct PrintOutcome
{
    int printed = 0;
    int pageCount = 0;
};

// Lays the cells out by the print settings on the printer's pages and draws
// them as text and lines, so that a PDF keeps its text. The job gets the
// settings' job name. Throws UserError when the printer fails. A range that
// starts past the last page prints nothing.
PrintOutcome PrintTablePages(QPrinter& printer, const Table& table, const PrintSettings& settings,
                             const PrintRequest& request,
                             const QDateTime& printedAt = QDateTime::currentDateTime());
