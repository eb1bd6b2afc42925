// The interchange commands beside the Excel .xls ones: CSV both ways and
// the choice between .xls and .xlsx on export. Like the other file
// commands, a read replaces the table only when complete and a write
// leaves an older file in place when it fails.
#include "core/files/csv_transfer.h"
#include "core/files/imported_table.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"
#include "core/project/project.h"
#include "core/project/undo_table_steps.h"
#include "core/settings/text_lookup.h"

namespace {

const QString kCsvFilter = QStringLiteral("CSV (*.csv)|*.csv");
constexpr int kXlsxFilter = 1;

// .xls stays first, the format a bare name gets. The .xlsx entry's name is
// looked up in the language file, so the dialog shows it in the user's
// language; a language file without it leaves the English name.
QString workbookExportFilter(const TextLookup& texts)
{
    const QString name = texts.LookupText(QStringLiteral("Excel Workbook"));
    return QStringLiteral("Excel (*.xls)|*.xls|%1 (*.xlsx)|*.xlsx")
        .arg(name.isEmpty() ? QStringLiteral("Excel Workbook") : name);
}

// The format follows the chosen filter; a typed .xlsx name asks for .xlsx
// whichever filter was shown.
bool wantsXlsx(const QString& fileName, int chosenFilter)
{
    return chosenFilter == kXlsxFilter || fileName.endsWith(u".xlsx", Qt::CaseInsensitive);
}

} // namespace

bool Project::ExportExcelWorkbook()
{
    int chosenFilter = 0;
    const QString fileName = m_questions.saveFileNameWithFilter(
        QString(), m_startingFolder, workbookExportFilter(m_texts), chosenFilter);
    const bool xlsx = wantsXlsx(fileName, chosenFilter);
    return writeExport(fileName, [&](const Table& table, const LongWork::Progress& progress) {
        if (xlsx)
            XlsxWriter::ExportXlsxWorkbook(table, fileName, progress);
        else
            ExportWorkbook(table, fileName, progress);
    });
}

bool Project::ExportCsv()
{
    const QString fileName = m_questions.saveFileName(QString(), m_startingFolder, kCsvFilter);
    return writeExport(fileName, [&](const Table& table, const LongWork::Progress& progress) {
        ExportCsvFile(table, fileName, progress);
    });
}

bool Project::ImportFromCsv(const Table::TextWidth& textWidth)
{
    if (!ConfirmDiscardUnsaved())
        return false;
    const QString fileName = m_questions.openFileName(QString(), m_startingFolder, kCsvFilter);
    if (fileName.isEmpty())
        return false;
    importReadBy(
        [&](const LongWork::Progress& progress) {
            return ReadCsvFile(m_table, fileName, progress);
        },
        textWidth);
    finishImport(TableChange::everything(), fileName);
    return true;
}

// The table on screen stays until the new one is read whole, off the
// window's thread; a failed or cancelled read leaves the project as it was.
// Only the sizing of the columns, which measures in the window's font,
// runs here.
void Project::importReadBy(const std::function<Table(const LongWork::Progress&)>& read,
                           const Table::TextWidth& textWidth)
{
    whilePleaseWait([&] {
        Table imported;
        runLongWork([&](const LongWork::Progress& progress) { imported = read(progress); });
        SizeImportedColumns(imported, textWidth);
        // The project before is one step back ("Undo Import"): its table,
        // moved rather than copied, its file name and title. A table too
        // big for the history's memory limit empties the history instead.
        std::swap(m_table, imported);
        record(std::make_unique<ImportStep>(std::move(imported), m_fileName, m_title));
    });
}

void Project::finishImport(const TableChange& change, const QString& fileName)
{
    m_fileName.clear();
    setTitle(m_texts.LookupText(QStringLiteral("Imported Project")));
    changed(change);
    usedFolderOf(fileName);
    markModified();
    setStatusText(m_texts.MessageTexts.MsgFinished);
}
