#pragma once

#include "core/document/table.h"
#include "core/readers/track_rows.h"

#include <functional>

class CdAudioDevice;
class Project;
struct CddbEvent;
struct DiscReading;

// One Read Music CD run into the project: the disc's track rows, then what
// the CDDB conversation brings for them, and the optional column sizing at
// its end. The window drives it; every change goes through the project, so
// that the view follows and the project counts as modified.
class MusicCdRead
{
public:
    // The table font's text measure at the moment the columns are sized.
    using TextWidthSource = std::function<Table::TextWidth()>;

    MusicCdRead(Project& project, TextWidthSource columnTextWidth);

    // Reads the open device's table of contents and appends one row per
    // track after the last row, then one empty row. The project is modified
    // from here on, even when the rows do not fit (UserError, nothing added).
    DiscReading readDisc(CdAudioDevice& device);
    // Writes artist and album of a match, or the song titles, into the track
    // rows; after the titles, sizes the filled columns when the option
    // "Auto Size Cells After Reading Music CD" is on. Other events change
    // nothing.
    void apply(const CddbEvent& event);

    const TrackRows& rows() const { return m_rows; }

private:
    void sizeColumnsIfAsked();

    Project& m_project;
    TextWidthSource m_columnTextWidth;
    TrackRows m_rows;
};
