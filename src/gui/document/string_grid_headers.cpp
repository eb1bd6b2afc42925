// The grid's fixed cells: dragging a header or number cell moves the column or
// row, dragging a line between them sizes it, and a click selects whole rows,
// columns or everything. Moves and sizes go to the project.
#include "core/project/project.h"
#include "gui/document/grid_header.h"
#include "gui/document/string_grid.h"
#include "gui/document/table_model.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QScopedValueRollback>

void StringGrid::connectHeaders()
{
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->viewport()->installEventFilter(this);
        const Qt::Orientation orientation = header->orientation();
        connect(header, &QHeaderView::sectionMoved, this,
                [this, orientation](int, int oldVisual, int newVisual) {
                    onSectionMoved(orientation, oldVisual, newVisual);
                });
        connect(header, &QHeaderView::sectionResized, this,
                [this, orientation](int logical, int, int newSize) {
                    onSectionResized(orientation, logical, newSize);
                });
        // Runs after the view's own whole-row/column selection of the press.
        connect(header, &QHeaderView::sectionPressed, this, &StringGrid::finishHeaderSelection);
        connect(static_cast<GridHeader*>(header), &GridHeader::thicknessDragged, this,
                [this, orientation](int thickness) { onFixedLineDragged(orientation, thickness); });
    }
    if (auto* corner = findChild<QAbstractButton*>())
        connect(corner, &QAbstractButton::clicked, this, [this] {
            QScopedValueRollback guard(m_headerSelecting, true);
            finishHeaderSelection();
        });
}

// A click on a fixed cell selected whole rows, columns or everything: the
// current cell becomes the bottom-right cell of that block, and the sort
// column stays.
void StringGrid::finishHeaderSelection()
{
    const QItemSelectionRange range = rangeAtCurrent();
    const QModelIndex current = currentIndex();
    QItemSelectionRange block = range;
    if (!current.isValid() || !range.isValid()) {
        const QItemSelection all = selectionModel()->selection();
        if (all.isEmpty())
            return;
        block = all.last();
    }
    QScopedValueRollback guard(m_headerSelecting, true);
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false); // stay where the user clicked
    selectionModel()->setCurrentIndex(block.bottomRight(), QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolling);
    m_project.SetSelection(
        {block.left() + 1, block.top() + 1, block.right() + 1, block.bottom() + 1});
}

void StringGrid::onSectionMoved(Qt::Orientation orientation, int oldVisual, int newVisual)
{
    if (m_syncing)
        return;
    QHeaderView* header = orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader();
    {
        // The Table is the one order of rows and columns: take the header's
        // own move back and let the project move the Table instead.
        QScopedValueRollback guard(m_syncing, true);
        QSignalBlocker blocker(header);
        header->moveSection(newVisual, oldVisual);
    }
    const int from = oldVisual + 1;
    const int to = newVisual + 1;
    if (orientation == Qt::Vertical) {
        m_project.MoveRow(from, to);
        selectBlock({1, to, m_table.columnCount() - 1, to});
    } else {
        m_project.MoveColumn(from, to);
        selectBlock({to, 1, to, m_table.rowCount() - 1});
    }
}

void StringGrid::selectBlock(const CellRect& block)
{
    QScopedValueRollback guard(m_headerSelecting, true);
    const QModelIndex topLeft = m_model->indexOf(block.left, block.top);
    const QModelIndex bottomRight = m_model->indexOf(block.right, block.bottom);
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(bottomRight, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
    setAutoScroll(autoScrolling);
}

void StringGrid::onFixedLineDragged(Qt::Orientation orientation, int thickness)
{
    if (orientation == Qt::Horizontal)
        m_project.SetRowHeight(0, thickness);
    else
        m_project.SetColumnWidth(0, thickness);
    updateGeometries();
    viewport()->update();
}

void StringGrid::onSectionResized(Qt::Orientation orientation, int logical, int newSize)
{
    if (m_syncing)
        return;
    if (orientation == Qt::Horizontal) {
        m_project.SetColumnWidth(logical + 1, newSize);
        m_widest.forget(logical + 1);
        return;
    }
    const int row = logical + 1;
    m_project.SetRowHeight(row, newSize);
    if (newSize != verticalHeader()->defaultSectionSize())
        m_appliedRowHeights[row] = newSize;
    else
        m_appliedRowHeights.erase(row);
}

// A press on a fixed cell: the right button arms the context menu, the left
// one selects whole rows or columns.
void StringGrid::headerMouseEvent(QObject* watched, QEvent* event)
{
    QHeaderView* header = watched == horizontalHeader()->viewport() ? horizontalHeader()
                          : watched == verticalHeader()->viewport() ? verticalHeader()
                                                                    : nullptr;
    if (!header)
        return;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            m_contextMenuArmed = true;
            const int section = header->logicalIndexAt(mouse->position().toPoint()) + 1;
            if (header == horizontalHeader())
                emit rightClickCell(section, 0);
            else
                emit rightClickCell(0, section);
        } else {
            // The view selects the whole row or column on this press; that
            // sets the current cell without being a cell selection.
            m_headerSelecting = true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_headerSelecting = false;
    }
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    headerMouseEvent(watched, event);
    return QTableView::eventFilter(watched, event);
}
