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

CellPosition Project::FindFirst(const QString& text, FindOptions options)
{
    return moveToHit(::FindFirst(m_table, m_find, text, options));
}

CellPosition Project::FindNext()
{
    const CellPosition hit = moveToHit(::FindNext(m_table, m_find));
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
