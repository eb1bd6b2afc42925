#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Table;
class TextLookup;

// The seven project kinds, in menu order; Custom is position 6.
enum class ProjectKind
{
    SoftwareCD,
    MusicCD,
    ZipDisk,
    OtherDisks,
    VideoTapes,
    CassetteTapes,
    Custom
};

// A fixed kind's columns. The column count includes the numbering column.
struct ProjectTemplate
{
    ProjectKind kind;
    const char* caption;                 // menu caption, e.g. "Software CD"
    std::vector<const char*> headerKeys; // English keys of columns 1, 2, ...
    std::vector<int> widths;             // pixels, columns 1, 2, ...

    int columnCount() const { return int(headerKeys.size()) + 1; }
};

// The six fixed kinds in menu order.
const std::vector<ProjectTemplate>& FixedProjectTemplates();
// The fixed kind's template; nullptr for ProjectKind::Custom.
const ProjectTemplate* TemplateFor(ProjectKind kind);
// English menu captions of all seven kinds, in order ("Custom Project" last).
QStringList ProjectKindCaptions();

// Empties the data cells, leaves one data row and gives the table the kind's
// columns, header texts (translated when a translation is active) and widths.
// Column 0 (header, width, number) is left as it is.
void ApplyProjectTemplate(Table& table, const ProjectTemplate& kind, const TextLookup& texts);

// The document window caption and the status text of a new project.
QString NewProjectCaption(const TextLookup& texts);
QString NewProjectStatusText(const TextLookup& texts);
