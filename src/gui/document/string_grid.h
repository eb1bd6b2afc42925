#pragma once

#include "core/document/lookup_list.h"
#include "core/document/table.h"
#include "core/document/table_change.h"
#include "core/settings/document_settings.h"
#include "gui/document/widest_texts.h"

#include <QTableView>

#include <functional>
#include <map>

class QMenu;
class Project;
class TableModel;
class GridDelegate;

// The table control StringGrid1: a QTableView over the project's Table.
// Row 0 (column names) is shown by the horizontal header and column 0 (row
// numbers) by the vertical header. The grid never writes the table: it turns
// keys, the cell editor's texts, header drags and the user's sizes and
// selection into the project's operations, and follows the change each one
// returns in apply().
//
// string_grid.cpp: following the table; string_grid_keys.cpp: keyboard and
// cell editor; string_grid_headers.cpp: moves, sizes and selection through
// the fixed cells; string_grid_mouse.cpp: mouse, links and painting.
class StringGrid : public QTableView
{
    Q_OBJECT
public:
    // The grid's options (lookup history, selection frame, size while
    // typing, font) are read from the project's settings.
    explicit StringGrid(Project& project, QWidget* parent = nullptr);
    ~StringGrid() override;

    const Table& table() const { return m_table; }
    TableModel& tableModel() { return *m_model; }

    // Follows a change the table went through: the one way the view learns
    // of changes, and the only source of the model's signals.
    void apply(const TableChange& change);
    // Takes the font and the other options from the settings anew.
    void applySettings();
    // Makes (column, row) the view's current cell, scrolled into view; the
    // project hears of it as a cell selection.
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
    // Following the table (string_grid.cpp).
    void refresh();
    void refreshCells(const CellRect& cells);
    void rowsInserted(int firstRow, int count);
    void rowsRemoved(int firstRow, int count);
    void applyColumnWidthsBetween(int firstColumn, int lastColumn);
    void applyRowHeightsBetween(int firstRow, int lastRow);
    void shiftAppliedRows(int fromRow, int delta);
    void showCurrentFromTable();
    QItemSelectionRange rangeAtCurrent() const;
    void syncSelectionToTable();

    // Through the fixed cells (string_grid_headers.cpp).
    void connectHeaders();
    void selectBlock(const CellRect& block);
    void onSectionMoved(Qt::Orientation orientation, int oldVisual, int newVisual);
    void onFixedLineDragged(Qt::Orientation orientation, int thickness);
    void onSectionResized(Qt::Orientation orientation, int logical, int newSize);
    void finishHeaderSelection();
    void headerMouseEvent(QObject* watched, QEvent* event);

    // Keys (string_grid_keys.cpp).
    bool runGridKey(QKeyEvent* event);
    void advanceAfterEnter();

    bool isLink(const QModelIndex& index) const;

    Project& m_project;
    const Table& m_table;
    const DocumentSettings& m_settings;
    TableModel* m_model;
    GridDelegate* m_delegate;
    LookupList m_lookup;
    WidestTexts m_widest;
    QMenu* m_contextMenu = nullptr;
    bool m_contextMenuArmed = false;
    bool m_editingEnabled = true;
    bool m_syncing = false;                 // sizes/selection being pushed from the Table
    bool m_headerSelecting = false;         // a press on a fixed cell is selecting
    std::map<int, int> m_appliedRowHeights; // table row -> height set on the header
};
