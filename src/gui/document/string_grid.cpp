/*
 * Keeps the view in step with the table and sends the user's current cell and selection back to
 * the project. A TableChange enters through apply, which picks an update to match: some cells, a
 * run of rows, or a full refresh. The headers stand for row 0 and column 0, so section n is table
 * row or column n + 1. While the view is being set from the table, m_syncing stops the selection
 * and resize handlers from writing the same values back to the project.
 */
#include "gui/document/string_grid.h"

#include "core/project/project.h"
#include "gui/document/grid_delegate.h"
#include "gui/document/grid_header.h"
#include "gui/document/table_model.h"
#include "gui/settings/font_settings_qt.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QUrl>

#include <algorithm>
#include <set>
#include <utility>

StringGrid::StringGrid(Project& project, QWidget* parent)
    : QTableView(parent), m_project(project), m_table(std::as_const(project).table()),
      m_settings(std::as_const(project).settings()), m_model(new TableModel(project, this)),
      m_delegate(new GridDelegate(*this)), m_widest(m_table)
{
    setObjectName(QStringLiteral("StringGrid1"));
    // Both headers must be GridHeaders before connectHeaders runs, because it casts them to that
    // type unchecked.
    setHorizontalHeader(new GridHeader(Qt::Horizontal, m_table, this));
    // New columns come with the table's width, so only the columns sized
    // since need a section resize of their own.
    horizontalHeader()->setDefaultSectionSize(Table::kDefaultColumnWidth);
    setVerticalHeader(new GridHeader(Qt::Vertical, m_table, this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFont(ToQFont(m_settings.font));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    openLink = [](const QString& target) {
        // A link the system cannot open gives no message.
        QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
    };

    // The handlers are connected before the first refresh, yet its section resizes do not reach
    // the project, since refresh works under m_syncing.
    connectHeaders();
    refresh();
}

StringGrid::~StringGrid() = default;

// ---- Taking the Table into the view ------------------------------------

void StringGrid::apply(const TableChange& change)
{
    switch (change.kind) {
    case TableChange::Kind::None:
        return;
    case TableChange::Kind::Cells:
        refreshCells(change.cells);
        return;
    case TableChange::Kind::RowsInserted:
        rowsInserted(change.firstRow, change.rowCount);
        return;
    case TableChange::Kind::RowsRemoved:
        rowsRemoved(change.firstRow, change.rowCount);
        return;
    case TableChange::Kind::Everything:
        refresh();
        return;
    }
}

void StringGrid::applySettings()
{
    setFont(ToQFont(m_settings.font));
    // The remembered widths were measured in the previous font.
    m_widest.forgetAll();
    viewport()->update();
}

void StringGrid::rowsInserted(int firstRow, int count)
{
    m_model->tableRowsInserted(firstRow, count);
    // Recorded heights from firstRow on move down before the new rows get theirs: with 2 rows
    // inserted at 5, the entry for row 7 moves to row 9. In the other order the shift would carry
    // the new rows' entries away too.
    shiftAppliedRows(firstRow, count);
    applyRowHeightsBetween(firstRow, firstRow + count - 1);
    m_widest.forgetAll();
}

void StringGrid::rowsRemoved(int firstRow, int count)
{
    {
        // The view's own move of the current index off the removed rows is
        // not the user's: the table keeps its current cell.
        QScopedValueRollback guard(m_syncing, true);
        m_model->tableRowsRemoved(firstRow, count);
    }
    shiftAppliedRows(firstRow + count, -count);
    m_widest.forgetAll();
    showCurrentFromTable();
}

void StringGrid::refresh()
{
    QScopedValueRollback guard(m_syncing, true);
    m_widest.forgetAll();
    QHeaderView* rows = verticalHeader();
    if (rows->defaultSectionSize() != m_table.uniformRowHeight()) {
        // Changing the default visits every section; do it while there are none.
        m_model->setShowNoRows(true);
        m_model->reset();
        rows->setDefaultSectionSize(m_table.uniformRowHeight());
        m_model->setShowNoRows(false);
    }
    m_model->reset();
    m_appliedRowHeights.clear();
    // Row 0 and column 0 have no sections, so sizing starts at 1; updateGeometries gets their
    // sizes from the headers' sizeHint.
    applyRowHeightsBetween(1, m_table.rowCount() - 1);
    applyColumnWidthsBetween(1, m_table.columnCount() - 1);
    updateGeometries();
    showCurrentFromTable();
    viewport()->update();
}

// Texts changed, or rows and columns moved with their heights and widths.
void StringGrid::refreshCells(const CellRect& cells)
{
    m_model->cellsChanged(cells);
    if (cells.left == cells.right && cells.top == cells.bottom && cells.left >= 1) {
        // One cell, as typing, Esc and their undo change: the column's
        // widest text follows from the new text alone.
        const QString text = m_table.isValidCell(cells.left, cells.top)
                                 ? m_table.cell(cells.left, cells.top)
                                 : QString();
        m_widest.cellChanged(cells.left, cells.top, text.isEmpty() ? 0 : textWidth(text));
    } else {
        m_widest.forgetColumns(std::max(cells.left, 1), cells.right);
    }
    // A change that reaches into the fixed row or column is cut to start at 1, so columns 0 to 3
    // become 1 to 3.
    applyColumnWidthsBetween(std::max(cells.left, 1), cells.right);
    applyRowHeightsBetween(std::max(cells.top, 1), cells.bottom);
}

void StringGrid::applyColumnWidthsBetween(int firstColumn, int lastColumn)
{
    QScopedValueRollback guard(m_syncing, true);
    QHeaderView* columns = horizontalHeader();
    // A visible header works out where each resized section lies, which
    // walks all sections before it: with updates off that is skipped, and
    // sizing many columns stays linear instead of quadratic.
    const bool updatesWereEnabled = columns->updatesEnabled();
    columns->setUpdatesEnabled(false);
    bool resized = false;
    for (int c = firstColumn; c <= std::min(lastColumn, m_table.columnCount() - 1); ++c)
        if (columns->sectionSize(c - 1) != m_table.columnWidth(c)) {
            columns->resizeSection(c - 1, m_table.columnWidth(c));
            resized = true;
        }
    columns->setUpdatesEnabled(updatesWereEnabled);
    // The header asked for no repaint while its updates were off, so geometry and painting catch
    // up here, once for the whole run of columns.
    if (resized) {
        updateGeometries();
        columns->viewport()->update();
    }
}

// Only rows whose height differs from the uniform one are touched: setting
// sections one by one costs time in proportion to the row count each.
void StringGrid::applyRowHeightsBetween(int firstRow, int lastRow)
{
    QScopedValueRollback guard(m_syncing, true);
    // Collects rows from two sources: those with a height of their own in the table, and those the
    // header was given one for earlier. The second finds rows whose exception has gone: if row 4
    // is back at the default height, only m_appliedRowHeights still names it, and the loop below
    // resizes its section and erases the entry.
    std::set<int> rows;
    const auto& exceptions = m_table.rowHeightExceptions();
    for (auto it = exceptions.lower_bound(firstRow); it != exceptions.end() && it->first <= lastRow;
         ++it)
        rows.insert(it->first);
    for (auto it = m_appliedRowHeights.lower_bound(firstRow);
         it != m_appliedRowHeights.end() && it->first <= lastRow; ++it)
        rows.insert(it->first);
    QHeaderView* header = verticalHeader();
    for (int row : rows) {
        if (row < 1 || row >= m_table.rowCount())
            continue;
        const int height = m_table.rowHeight(row);
        if (header->sectionSize(row - 1) != height)
            header->resizeSection(row - 1, height);
        if (height != header->defaultSectionSize())
            m_appliedRowHeights[row] = height;
        else
            m_appliedRowHeights.erase(row);
    }
}

void StringGrid::shiftAppliedRows(int fromRow, int delta)
{
    std::map<int, int> shifted;
    for (const auto& [row, height] : m_appliedRowHeights) {
        if (row < fromRow)
            shifted[row] = height;
        else if (row + delta >= fromRow)
            shifted[row + delta] = height;
    }
    m_appliedRowHeights = std::move(shifted);
}

void StringGrid::showCurrentFromTable()
{
    // currentChanged still runs and reports CellEntered, but under the guard it returns before
    // SelectCell, so the table's selection is not overwritten halfway through.
    QScopedValueRollback guard(m_syncing, true);
    if (m_model->rowCount() == 0 || m_model->columnCount() == 0)
        return;
    const QModelIndex current = m_model->indexOf(m_table.currentColumn(), m_table.currentRow());
    const CellRect sel = m_table.selection();
    const QModelIndex topLeft = m_model->indexOf(std::max(sel.left, 1), std::max(sel.top, 1));
    const QModelIndex bottomRight = m_model->indexOf(sel.right, sel.bottom);
    // NoUpdate moves the current index without touching the selection; the whole block is then
    // selected in one step.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (topLeft.isValid() && bottomRight.isValid())
        selectionModel()->select(QItemSelection(topLeft, bottomRight),
                                 QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
}

// Sets no m_syncing of its own, so currentChanged passes the move on as SelectCell. If the cell is
// already the view's current one, Qt sends no currentChanged and that call does not happen. A
// position without a model index is ignored.
void StringGrid::setCurrentCell(int column, int row)
{
    const QModelIndex index = m_model->indexOf(column, row);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void StringGrid::finishEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The text must be committed before closing gives up the editor. NoHint keeps closeEditor
        // from advancing to the next cell, as SubmitModelCache would, or restoring the old text,
        // as RevertModelCache would.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// ---- Current cell and selection -----------------------------------------

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    const int column = TableModel::tableColumn(current);
    const int row = TableModel::tableRow(current);
    // While rows go, the view moves its current index before it knows the
    // rows are gone from the table; the table's current cell follows after.
    if (!m_table.isValidCell(column, row))
        return;
    m_project.CellEntered(column, row);
    if (m_syncing)
        return;
    if (m_headerSelecting)
        m_project.FocusCell(column, row);
    else
        m_project.SelectCell(column, row);
    // Qt changes the selection before it moves the current index, so selectionChanged may have
    // looked up the range with the old current cell. Sending it again here uses the new one.
    syncSelectionToTable();
    emit gridClicked();
}

void StringGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (!m_syncing)
        syncSelectionToTable();
    // The frame around the selection can change on cells whose own selected state did not, so the
    // whole viewport is repainted.
    if (m_settings.selectionRectangle)
        viewport()->update();
}

// Of several selected ranges, only the one holding the current cell counts. If none holds it, as
// after a Ctrl-click that deselects the cell, the cell alone stands in. Without a valid current
// cell the result is invalid, which callers must check.
QItemSelectionRange StringGrid::rangeAtCurrent() const
{
    const QModelIndex current = currentIndex();
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        if (range.contains(current))
            return range;
    return QItemSelectionRange(current);
}

void StringGrid::syncSelectionToTable()
{
    const QItemSelectionRange range = rangeAtCurrent();
    if (!range.isValid())
        return;
    // Shifts view indexes to table ones: view column 1, rows 0 to 2 becomes {2, 1, 2, 3}, ordered
    // left, top, right, bottom.
    m_project.SetSelection(
        {range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1});
}

// ---- Measuring texts -------------------------------------------------------

int StringGrid::textWidth(const QString& text) const
{
    return QFontMetrics(font()).horizontalAdvance(text);
}

Table::TextWidth StringGrid::textWidthFunction() const
{
    // The metrics are captured by value, so measuring many texts builds them once. A function kept
    // across a font change goes on measuring in the old font, so fetch a new one after it.
    return [metrics = QFontMetrics(font())](const QString& text) {
        return metrics.horizontalAdvance(text);
    };
}
