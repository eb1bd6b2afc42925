#include "core/project/project_templates.h"

#include "core/document/table.h"
#include "core/settings/text_lookup.h"

const std::vector<ProjectTemplate>& FixedProjectTemplates()
{
    static const std::vector<ProjectTemplate> kinds = {
        {ProjectKind::SoftwareCD,
         "Software CD",
         {"CD", "File Name", "File Size", "File Path", "Description"},
         {100, 100, 80, 180, 220}},
        {ProjectKind::MusicCD,
         "Music CD",
         {"Track", "Time", "Artist", "Song", "Album", "Year"},
         {70, 70, 150, 150, 150, 70}},
        {ProjectKind::ZipDisk,
         "Zip Disk",
         {"Zip Disk", "File Name", "File Size", "File Path", "Description"},
         {100, 100, 80, 180, 220}},
        {ProjectKind::OtherDisks,
         "Other Disks",
         {"Disk", "File Name", "File Size", "File Path", "Description"},
         {100, 100, 80, 180, 220}},
        {ProjectKind::VideoTapes,
         "Video Tapes",
         {"Tape", "Index", "Counter", "Length"},
         {100, 220, 80, 80}},
        {ProjectKind::CassetteTapes,
         "Cassette Tapes",
         {"Index", "Time", "Artist", "Song", "Album", "Year"},
         {70, 70, 150, 150, 150, 70}},
    };
    return kinds;
}

const ProjectTemplate* TemplateFor(ProjectKind kind)
{
    for (const ProjectTemplate& t : FixedProjectTemplates())
        if (t.kind == kind)
            return &t;
    return nullptr;
}

QStringList ProjectKindCaptions()
{
    QStringList captions;
    for (const ProjectTemplate& t : FixedProjectTemplates())
        captions << QString::fromLatin1(t.caption);
    captions << QStringLiteral("Custom Project");
    return captions;
}

void ApplyProjectTemplate(Table& table, const ProjectTemplate& kind, const TextLookup& texts)
{
    // Dropping the rows first spares clearing texts that go anyway.
    table.setRowCount(2);
    table.clearDataCells();
    table.setColumnCount(kind.columnCount());
    // A fresh table names its columns in a fixed row and numbers its rows
    // in a fixed column, whatever the table before it had.
    table.setFixedRows(1);
    table.setFixedColumns(1);
    for (int c = 1; c < kind.columnCount(); ++c) {
        table.setCell(c, 0,
                      texts.LookupText(QString::fromLatin1(kind.headerKeys[std::size_t(c - 1)])));
        table.setColumnWidth(c, kind.widths[std::size_t(c - 1)]);
    }
}

QString NewProjectCaption(const TextLookup& texts)
{
    return texts.LookupText(QStringLiteral("New Project"));
}

// The status text has a key of its own, since the caption's key is taken.
QString NewProjectStatusText(const TextLookup& texts)
{
    return texts.LookupTextOr(QStringLiteral("New Project2"), QStringLiteral("New Project"));
}
