#pragma once

#include <QStyledItemDelegate>

class StringGrid;

// Draws the cells without Qt's per-cell focus frame (the grid draws its own
// frame around the selected range) and makes the cell editors.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridDelegate(StringGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The editor's text goes to the model, which hands it to the project;
    // the change comes back to the view through StringGrid::apply.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    StringGrid& m_grid;
};
