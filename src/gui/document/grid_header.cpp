/*
 * Takes the header's thickness from row 0 or column 0 of the table and lets the user drag the far
 * edge. A left press near that edge starts a drag hidden from the base class; each move then emits
 * thicknessDragged until a release. Nothing here resizes the header: the new thickness shows once
 * the table holds it and sizeHint is asked again.
 */
#include "gui/document/grid_header.h"

#include "core/document/table.h"

#include <QMouseEvent>

namespace {

// How close to the far edge a press grabs it, in pixels.
constexpr int kEdgeGrip = 3;

} // namespace

GridHeader::GridHeader(Qt::Orientation orientation, const Table& table, QWidget* parent)
    : QHeaderView(orientation, parent), m_table(table)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(true);
    // Lets a drag shrink a section to one pixel instead of stopping at the style's larger minimum.
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Interactive);
}

QSize GridHeader::sizeHint() const
{
    if (orientation() == Qt::Horizontal)
        return {length(), m_table.rowCount() > 0 ? m_table.rowHeight(0) : 0};
    return {m_table.columnCount() > 0 ? m_table.columnWidth(0) : 0, length()};
}

int GridHeader::depthOf(const QPoint& point) const
{
    return orientation() == Qt::Horizontal ? point.y() : point.x();
}

bool GridHeader::onFarEdge(const QPoint& point) const
{
    if (!m_farEdgeDraggable)
        return false;
    const int thickness = orientation() == Qt::Horizontal ? height() : width();
    // With a thickness of 20, depths from 17 up count as the edge.
    return depthOf(point) >= thickness - kEdgeGrip;
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onFarEdge(event->position().toPoint())) {
        m_draggingEdge = true;
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_draggingEdge) {
        // The pointer can leave the header during a drag, which makes the depth zero or negative.
        emit thicknessDragged(std::max(1, depthOf(point)));
        event->accept();
        return;
    }
    if (event->buttons() == Qt::NoButton && onFarEdge(point)) {
        viewport()->setCursor(orientation() == Qt::Horizontal ? Qt::SplitVCursor
                                                              : Qt::SplitHCursor);
        return;
    }
    if (event->buttons() == Qt::NoButton)
        viewport()->unsetCursor();
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_draggingEdge) {
        m_draggingEdge = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}
