#include "gui/document/grid_header.h"

#include "core/document/table.h"

GridHeader::GridHeader(Qt::Orientation orientation, const Table& table, QWidget* parent)
    : QHeaderView(orientation, parent), m_table(table)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(true);
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Interactive);
}

QSize GridHeader::sizeHint() const
{
    if (orientation() == Qt::Horizontal)
        return {length(), m_table.rowCount() > 0 ? m_table.rowHeight(0) : 0};
    return {m_table.columnCount() > 0 ? m_table.columnWidth(0) : 0, length()};
}
