// The grid under the mouse: link cells, the context menu's arming, and the
// frame around the selected range.
#include "gui/document/link_cell.h"
#include "gui/document/string_grid.h"
#include "gui/document/table_model.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

// A right press ends here and never reaches the base class. Any other button gets the base
// handling first, then gridClicked, and only then may a link open. The index is taken before all
// of that.
void StringGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right click never moves the current cell, except onto a link,
        // whose text can only be edited this way.
        m_contextMenuArmed = true;
        if (index.isValid())
            emit rightClickCell(TableModel::tableColumn(index), TableModel::tableRow(index));
        // With NoEditTriggers the grid is closed to typing, so a right click on a link opens no
        // editor either.
        if (index.isValid() && isLink(index) && editTriggers() != NoEditTriggers) {
            setCurrentCell(TableModel::tableColumn(index), TableModel::tableRow(index));
            edit(currentIndex());
        }
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    emit gridClicked();
    // A click with Shift, Ctrl or another modifier is left to selecting and opens no link.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
        index.isValid() && isLink(index) && openLink)
        openLink(
            LinkTarget(m_table.cell(TableModel::tableColumn(index), TableModel::tableRow(index))));
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool overLink = index.isValid() && isLink(index);
    // The shape is compared first so that moving within link cells does not set the cursor again
    // on each event.
    if (overLink && viewport()->cursor().shape() != Qt::PointingHandCursor)
        viewport()->setCursor(Qt::PointingHandCursor);
    else if (!overLink && viewport()->testAttribute(Qt::WA_SetCursor))
        viewport()->unsetCursor();
}

bool StringGrid::isLink(const QModelIndex& index) const
{
    return IsLinkUtf8(
        m_table.cellUtf8(TableModel::tableColumn(index), TableModel::tableRow(index)));
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted even when no menu opens, so that the request does not travel on to the parent
    // widget. The menu needs an earlier right press on the grid, which sets m_contextMenuArmed.
    event->accept();
    if (m_contextMenuArmed && m_contextMenu)
        m_contextMenu->popup(event->globalPos());
}

void StringGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!m_settings.selectionRectangle || !currentIndex().isValid())
        return;
    const QItemSelectionRange range = rangeAtCurrent();
    if (!range.isValid())
        return;
    // A one pixel pen draws one pixel past the rectangle's width and height: a 100 by 20 area is
    // passed as 99 by 19 to stay inside its cells.
    const QRect frame =
        visualRect(range.topLeft()).united(visualRect(range.bottomRight())).adjusted(0, 0, -1, -1);
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Text));
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawRect(frame);
}
