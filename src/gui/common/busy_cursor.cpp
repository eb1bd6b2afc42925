/*
 * Scope objects that push a cursor onto Qt's override stack and pop it at destruction;
 * NormalCursorWhileAsking remembers whether it pushed one, so it never pops another's.
 */
#include "gui/common/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

NormalCursorWhileAsking::NormalCursorWhileAsking()
    : m_set(QGuiApplication::overrideCursor() != nullptr)
{
    if (m_set)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

NormalCursorWhileAsking::~NormalCursorWhileAsking()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}
