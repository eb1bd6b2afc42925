// Find, Find Next and Quick Find share the project's one search state.
#include "core/project/project.h"

#include "core/app/questions.h"
#include "core/settings/text_lookup.h"

CellPosition Project::moveToHit(CellPosition hit)
{
    if (hit.isFound()) {
        m_table.setCurrentCell(hit.column, hit.row);
        emit currentCellRequested(hit.column, hit.row);
    }
    return hit;
}

// A search only reads the table, so it runs off the window's thread: a miss
// in a million rows takes longer than the window may stand still. It works
// on a copy of the search state, which becomes the project's here once the
// search has ended whole; a cancelled search leaves it as it was.
CellPosition Project::FindFirst(const QString& text, FindOptions options)
{
    FindState state = m_find;
    CellPosition hit;
    const Table& table = m_table;
    runLongWork([&](const LongWork::Progress& progress) {
        hit = ::FindFirst(table, state, text, options, progress);
    });
    m_find = state;
    return moveToHit(hit);
}

CellPosition Project::FindNext()
{
    FindState state = m_find;
    CellPosition found;
    const Table& table = m_table;
    runLongWork(
        [&](const LongWork::Progress& progress) { found = ::FindNext(table, state, progress); });
    m_find = state;
    const CellPosition hit = moveToHit(found);
    if (!hit.isFound())
        m_questions.information(m_texts.MessageTexts.MsgTextNotFound);
    return hit;
}

CellPosition Project::QuickFind(const QString& text)
{
    const CellPosition hit = FindFirst(text, FindOptions{});
    if (!hit.isFound())
        m_questions.information(m_texts.MessageTexts.MsgTextNotFound);
    return hit;
}
