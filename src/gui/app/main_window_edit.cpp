// The main window's editing commands on the document's table.
#include "gui/app/main_window.h"
#include "gui/document/document_window.h"
#include "core/document/paste_text.h"
#include "core/document/project_state.h"
#include "gui/document/string_grid.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Text copied on this platform ends its lines with LF alone; the paste
// rules split lines at CR, so such text is brought to CR LF first.
QString clipboardTextWithCrLf()
{
    QString text = QGuiApplication::clipboard()->text();
    if (!text.contains(QLatin1Char('\r')))
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

void TForm1::Paste1Click()
{
    if (!Form2)
        return;
    StringGrid& grid = *Form2->StringGrid1;
    grid.finishEditing();
    Table& table = grid.table();
    const int columns = table.columnCount();
    const int rows = table.rowCount();

    ProjectModified = 1;
    const CellRect written =
        PasteText(table, table.currentColumn(), table.currentRow(), clipboardTextWithCrLf());
    if (table.columnCount() != columns || table.rowCount() != rows)
        grid.refresh();
    else
        grid.refreshCells(written);
    SetStatusText(QString());
}

void TForm1::SpeedItem9Click()
{
    Paste1Click();
}
