#pragma once

#include <QHeaderView>

class Table;

// A header of the grid whose thickness is that of the table's fixed row
// (horizontal) or fixed column (vertical), instead of a size measured from
// the texts: measuring would sample a million row numbers. Its far edge,
// the line between the fixed cells and the rest, can be dragged.
class GridHeader : public QHeaderView
{
    Q_OBJECT
public:
    GridHeader(Qt::Orientation orientation, const Table& table, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Whether the far edge can be dragged; the fixed row's height stops
    // being sizable when the grid leaves editing.
    void setFarEdgeDraggable(bool on) { m_farEdgeDraggable = on; }

signals:
    // The user dragged the far edge: the fixed row's height or the fixed
    // column's width is to become `thickness`.
    void thicknessDragged(int thickness);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The distance from the header's near edge across to the point.
    int depthOf(const QPoint& point) const;
    bool onFarEdge(const QPoint& point) const;

    const Table& m_table;
    bool m_draggingEdge = false;
    bool m_farEdgeDraggable = true;
};
