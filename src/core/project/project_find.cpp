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

// A search only reads the table (and the search state, which nothing else
// touches meanwhile), so it runs off the window's thread: a miss in a
// million rows takes longer than the window may stand still.
CellPosition Project::FindFirst(const QString& text, FindOptions options)
{
    CellPosition hit;
    runLongWork(
        [&](const LongWork::Progress&) { hit = ::FindFirst(m_table, m_find, text, options); });
    return moveToHit(hit);
}

CellPosition Project::FindNext()
{
    CellPosition found;
    runLongWork([&](const LongWork::Progress&) { found = ::FindNext(m_table, m_find); });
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
