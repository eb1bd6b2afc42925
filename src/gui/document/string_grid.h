#pragma once

#include "core/document/lookup_list.h"
#include "core/document/table.h"

#include <QTableView>

#include <functional>
#include <map>

class QMenu;
class TableModel;
class GridDelegate;

// The table control StringGrid1: a QTableView over the document's Table.
// Row 0 (column names) is shown by the horizontal header and column 0 (row
// numbers) by the vertical header; dragging header sections moves the
// columns and rows of the Table itself.
class StringGrid : public QTableView
{
    Q_OBJECT
public:
    explicit StringGrid(Table& table, QWidget* parent = nullptr);
    ~StringGrid() override;

    Table& table() { return m_table; }
    TableModel& tableModel() { return *m_model; }

    // Code changed the Table directly: take counts, texts, widths, heights,
    // current cell and selection anew.
    void refresh();
    // Cheap update of some texts (fixed cells included).
    void refreshCells(const CellRect& cells);
    // Sets the Table's current cell, scrolls it into view, emits selectCell.
    void setCurrentCell(int column, int row);
    // Commits and closes an open cell editor, so that a command sees the
    // typed text (and its ProjectModified) before it acts.
    void finishEditing();

    int sortColumn() const { return m_sortColumn; }
    void setSortColumn(int column) { m_sortColumn = column; }
    bool lookupHistory() const { return m_lookupHistory; }
    void setLookupHistory(bool on) { m_lookupHistory = on; }
    bool selectionRectangle() const { return m_selectionRectangle; }
    void setSelectionRectangle(bool on);
    bool sizeWhileTypingWidth() const { return m_sizeWhileTypingWidth; }
    void setSizeWhileTypingWidth(bool on) { m_sizeWhileTypingWidth = on; }
    // Cells are single-line, so the height flag is only kept for the store.
    bool sizeWhileTypingHeight() const { return m_sizeWhileTypingHeight; }
    void setSizeWhileTypingHeight(bool on) { m_sizeWhileTypingHeight = on; }
    LookupList& lookupList() { return m_lookup; }

    // The context menu; it opens only after the first right press (armed).
    void setContextMenu(QMenu* menu) { m_contextMenu = menu; }
    bool contextMenuArmed() const { return m_contextMenuArmed; }

    int textWidth(const QString& text) const; // in the table font
    Table::TextWidth textWidthFunction() const;

    // Opens a link cell's text; default QDesktopServices::openUrl. Tests replace it.
    std::function<void(const QString&)> openLink;

signals:
    void setEditText(int column, int row, const QString& text); // StringGrid1SetEditText
    // The user dragged a row (column) by its fixed cell; table indexes.
    // (QTableView already has slots named rowMoved/columnMoved.)
    void userMovedRow(int from, int to);
    void userMovedColumn(int from, int to);
    void autoInsertRow();
    void selectCell(int column, int row);
    void rightClickCell(int column, int row);
    void gridClicked(); // StringGrid1Click
    void keyPressed();  // StringGrid1KeyPress

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridDelegate;
    void applySizes();
    void applyColumnWidths();
    void applyRowHeightsBetween(int firstRow, int lastRow);
    void shiftAppliedRows(int fromRow, int delta);
    void showCurrentFromTable();
    QItemSelectionRange rangeAtCurrent() const;
    void syncSelectionToTable();
    void selectBlock(const CellRect& block);
    bool isLink(const QModelIndex& index) const;
    void onSectionMoved(Qt::Orientation orientation, int oldVisual, int newVisual);
    void onSectionResized(Qt::Orientation orientation, int logical, int newSize);
    void finishHeaderSelection();
    void advanceAfterEnter();
    void insertRowAfterCurrent();
    void deleteCurrentRow();
    void restoreCurrentText();
    void widenWhileTyping(const QString& editorText);
    int widestTextBeyond(int column, int atLeast);
    void forgetWidestTexts() { m_widest.clear(); }
    void noteEdited(int column, const QString& oldText, const QString& newText);

    Table& m_table;
    TableModel* m_model;
    GridDelegate* m_delegate;
    LookupList m_lookup;
    QMenu* m_contextMenu = nullptr;
    bool m_contextMenuArmed = false;
    int m_sortColumn = 0;
    bool m_lookupHistory = true;
    bool m_selectionRectangle = true;
    bool m_sizeWhileTypingWidth = true;
    bool m_sizeWhileTypingHeight = false;
    bool m_syncing = false;                 // sizes/selection being pushed from the Table
    bool m_headerSelecting = false;         // a press on a fixed cell is selecting
    QString m_textOnEntering;               // the current cell's text when it became current
    std::map<int, int> m_appliedRowHeights; // table row -> height set on the header
    struct KeptWidth
    {
        int width;   // max(widest text, atLeast)
        int atLeast; // the bound it was measured for
    };
    std::map<int, KeptWidth> m_widest; // table column -> widest text width
};
