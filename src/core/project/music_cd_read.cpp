/*
 * Appends a disc's tracks to the project's table and later fills those rows from CDDB events.
 * readDisc has to come first, because it sets m_rows, which apply passes on with each event.
 */
#include "core/project/music_cd_read.h"

#include "core/project/project.h"
#include "core/project/undo_table_steps.h"
#include "core/readers/cddb_conversation.h"
#include "core/readers/disc_id.h"

MusicCdRead::MusicCdRead(Project& project, TextWidthSource columnTextWidth)
    : m_project(project), m_columnTextWidth(std::move(columnTextWidth))
{}

DiscReading MusicCdRead::readDisc(CdAudioDevice& device)
{
    m_project.markModified();
    const DiscReading disc = ReadDisc(device);
    m_rows = {};
    // The track rows and what CDDB writes into them later are one step.
    auto step = std::make_unique<AppendedRowsStep>("Read Music CD", m_project.table());
    // The step is built before this append and recorded only after it, so an append that throws
    // leaves no step in the history.
    m_project.changed(AppendTrackRows(m_project.table(), disc, m_rows));
    m_project.record(std::move(step));
    return disc;
}

void MusicCdRead::apply(const CddbEvent& event)
{
    m_project.changed(ApplyCddbEvent(m_project.table(), m_rows, event));
    if (event.kind == CddbEvent::Kind::Titles)
        sizeColumnsIfAsked();
}

void MusicCdRead::sizeColumnsIfAsked()
{
    // An empty text source turns the sizing off just as the option does.
    if (!m_project.settings().autoSizeAfterReadMusicCD || !m_columnTextWidth)
        return;
    const Table::TextWidth textWidth = m_columnTextWidth();
    Table& table = m_project.table();
    for (int column = MusicCdColumn::kTrack; column <= MusicCdColumn::kAlbum; ++column)
        table.sizeColumn(column, textWidth);
    m_project.changed(TableChange::everything());
}
