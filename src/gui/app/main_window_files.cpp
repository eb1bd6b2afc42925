// The main window's file commands: open, save, the recent-files list,
// export and import. Each forwards to the project; the recent-files list is
// the main window's and follows the project's opens and saves.
#include "gui/app/main_window.h"
#include "gui/app/quellary_application.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPalette>

namespace {

// The colour of the HTML export's name row and numbering column. Linux has
// no colour for the border of an active window; the window background of
// the active palette is the colour its frames and title areas are drawn on.
QString htmlBackground()
{
    const QColor colour = QApplication::palette().color(QPalette::Active, QPalette::Window);
    return colour.name(QColor::HexRgb).toUpper();
}

// A menu caption shows the name as it is: "&" would mark an accelerator.
QString plainCaption(const QString& text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

void TForm1::SetUpFileCommands()
{
    connect(&m_project, &Project::projectFileUsed, this,
            [this](const QString& fileName) { Recent.addToTop(fileName); });
    Recent.setChangedHandler([this] { RecentChanged(); });
    RecentChanged();
}

void TForm1::RecentChanged()
{
    QMenu* menu = m_menus.value(QStringLiteral("RecentFiles1"));
    if (!menu)
        return;
    menu->clear();
    for (int i = 0; i < Recent.count(); ++i) {
        const QString fileName = Recent.items().at(i);
        QAction* entry = menu->addAction(plainCaption(fileName));
        entry->setObjectName(QStringLiteral("RecentFile%1").arg(i));
        // As every command, it reports its error itself (a file gone since).
        connect(entry, &QAction::triggered, this,
                [this, fileName] { RunReportingErrors([&] { RecentClick(fileName); }); });
    }
    SetCommandAvailable(QStringLiteral("RecentFiles1"), !Recent.isEmpty());
}

void TForm1::OpenProject1Click()
{
    projectForCommand().OpenProject();
}

void TForm1::SaveProject1Click()
{
    projectForCommand().Save();
}

void TForm1::SaveProjectAs1Click()
{
    projectForCommand().SaveProjectAs();
}

void TForm1::RecentClick(const QString& fileName)
{
    projectForCommand().OpenRecent(fileName);
}

void TForm1::TextFile1Click()
{
    projectForCommand().Export(Project::ExportFormat::Text);
}

void TForm1::HTMLFile1Click()
{
    projectForCommand().Export(Project::ExportFormat::Html, htmlBackground());
}

void TForm1::ExcelFile1Click()
{
    projectForCommand().Export(Project::ExportFormat::Workbook);
}

void TForm1::CsvFile1Click()
{
    projectForCommand().ExportCsv();
}

void TForm1::Excel1Click()
{
    projectForCommand().ImportFromWorkbook(tableTextWidth());
}

void TForm1::CsvImport1Click()
{
    projectForCommand().ImportFromCsv(tableTextWidth());
}

Table::TextWidth TForm1::tableTextWidth() const
{
    if (Form2)
        return Form2->StringGrid1->textWidthFunction();
    const QFontMetrics metrics(font());
    return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}
