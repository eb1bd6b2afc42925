#pragma once

#include <QHeaderView>

class Table;

// A header of the grid whose thickness is that of the table's fixed row
// (horizontal) or fixed column (vertical), instead of a size measured from
// the texts: measuring would sample a million row numbers.
class GridHeader : public QHeaderView
{
    Q_OBJECT
public:
    GridHeader(Qt::Orientation orientation, const Table& table, QWidget* parent = nullptr);
    QSize sizeHint() const override;

private:
    const Table& m_table;
};
