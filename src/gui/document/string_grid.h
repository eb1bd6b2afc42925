#pragma once

#include "core/document/lookup_list.h"
#include "core/document/table.h"
#include "core/document/table_change.h"
#include "core/settings/document_settings.h"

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
    // The grid's options (lookup history, selection frame, size while
    // typing, font) are read from `settings`, which holds them for the store.
    StringGrid(Table& table, DocumentSettings& settings, QWidget* parent = nullptr);
    ~StringGrid() override;

    Table& table() { return m_table; }
    TableModel& tableModel() { return *m_model; }

    // Follows a change the table went through: the one way code that changes
    // the table updates the view.
    void apply(const TableChange& change);
    // Takes the font and the other options from the settings anew.
    void applySettings();
    // Sets the Table's current cell, scrolls it into view, emits selectCell.
    void setCurrentCell(int column, int row);
    // Commits and closes an open cell editor, so that a command sees the
    // typed text (and its ProjectModified) before it acts.
    void finishEditing();

    // Editing cells in place; off after Select Multiple Cells.
    bool editingEnabled() const { return m_editingEnabled; }
    void setEditingEnabled(bool on);
    LookupList& lookupList() { return m_lookup; }

    // The context menu; it opens only after the first right press (armed).
    void setContextMenu(QMenu* menu) { m_contextMenu = menu; }
    bool contextMenuArmed() const { return m_contextMenuArmed; }

    int textWidth(const QString& text) const; // in the table font
    Table::TextWidth textWidthFunction() const;

    // Opens a link cell's text; default QDesktopServices::openUrl. Tests replace it.
    std::function<void(const QString&)> openLink;

public slots:
    // The cell editor's text changed: widen the column when the option is on.
    void widenWhileTyping(const QString& editorText);
    // A character was typed into the cell editor.
    void noteCharacterTyped() { emit keyPressed(); }

signals:
    void setEditText(int column, int row, const QString& text); // StringGrid1SetEditText
    // The user dragged a row (column) by its fixed cell; table indexes.
    // (QTableView already has slots named rowMoved/columnMoved.)
    void userMovedRow(int from, int to);
    void userMovedColumn(int from, int to);
    void autoInsertRow(); // rows were added by editing at the end or by Insert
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
    void refresh();
    void refreshCells(const CellRect& cells);
    void rowsInserted(int firstRow, int count);
    void rowsRemoved(int firstRow, int count);
    void applyColumnWidths();
    void applyRowHeightsBetween(int firstRow, int lastRow);
    void shiftAppliedRows(int fromRow, int delta);
    void showCurrentFromTable();
    QItemSelectionRange rangeAtCurrent() const;
    void syncSelectionToTable();
    void selectBlock(const CellRect& block);
    bool isLink(const QModelIndex& index) const;
    void onSectionMoved(Qt::Orientation orientation, int oldVisual, int newVisual);
    void onFixedLineDragged(Qt::Orientation orientation, int thickness);
    void onSectionResized(Qt::Orientation orientation, int logical, int newSize);
    void finishHeaderSelection();
    void advanceAfterEnter();
    void insertRowAfterCurrent();
    // One more row would pass the table's size limit: a UserError.
    void refuseGrowthPastLimit() const;
    void deleteCurrentRow();
    void restoreCurrentText();
    int widestTextBeyond(int column, int atLeast);
    void forgetWidestTexts() { m_widest.clear(); }
    void noteEdited(int column, const QString& oldText, const QString& newText);

    Table& m_table;
    DocumentSettings& m_settings;
    TableModel* m_model;
    GridDelegate* m_delegate;
    LookupList m_lookup;
    QMenu* m_contextMenu = nullptr;
    bool m_contextMenuArmed = false;
    bool m_editingEnabled = true;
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
