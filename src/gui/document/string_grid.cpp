#include "gui/document/string_grid.h"

#include "gui/document/grid_delegate.h"
#include "gui/document/grid_header.h"
#include "gui/document/link_cell.h"
#include "gui/document/table_model.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QUrl>

#include <algorithm>
#include <set>

#include "core/app/user_error.h"
#include "gui/settings/font_settings_qt.h"

StringGrid::StringGrid(Table& table, DocumentSettings& settings, QWidget* parent)
    : QTableView(parent), m_table(table), m_settings(settings),
      m_model(new TableModel(table, this)), m_delegate(new GridDelegate(*this))
{
    setObjectName(QStringLiteral("StringGrid1"));
    setHorizontalHeader(new GridHeader(Qt::Horizontal, table, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, table, this));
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
    connect(m_model, &TableModel::cellEdited, this,
            [this](int column, int row, const QString& oldText, const QString& newText) {
                noteEdited(column, oldText, newText);
                emit setEditText(column, row, newText);
            });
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
    forgetWidestTexts();
    viewport()->update();
}

void StringGrid::rowsInserted(int firstRow, int count)
{
    m_model->tableRowsInserted(firstRow, count);
    shiftAppliedRows(firstRow, count);
    applyRowHeightsBetween(firstRow, firstRow + count - 1);
    forgetWidestTexts();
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
    forgetWidestTexts();
    showCurrentFromTable();
}

void StringGrid::refresh()
{
    QScopedValueRollback guard(m_syncing, true);
    forgetWidestTexts();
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
    applyRowHeightsBetween(1, m_table.rowCount() - 1);
    applyColumnWidths();
    updateGeometries();
    showCurrentFromTable();
    viewport()->update();
}

void StringGrid::refreshCells(const CellRect& cells)
{
    m_model->cellsChanged(cells);
    for (int c = std::max(cells.left, 1); c <= cells.right; ++c)
        m_widest.erase(c);
}

void StringGrid::applyColumnWidths()
{
    QScopedValueRollback guard(m_syncing, true);
    QHeaderView* columns = horizontalHeader();
    for (int c = 1; c < m_table.columnCount(); ++c)
        if (columns->sectionSize(c - 1) != m_table.columnWidth(c))
            columns->resizeSection(c - 1, m_table.columnWidth(c));
    updateGeometries();
}

// Only rows whose height differs from the uniform one are touched: setting
// sections one by one costs time in proportion to the row count each.
void StringGrid::applyRowHeightsBetween(int firstRow, int lastRow)
{
    QScopedValueRollback guard(m_syncing, true);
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
    QScopedValueRollback guard(m_syncing, true);
    if (m_model->rowCount() == 0 || m_model->columnCount() == 0)
        return;
    const QModelIndex current = m_model->indexOf(m_table.currentColumn(), m_table.currentRow());
    const CellRect sel = m_table.selection();
    const QModelIndex topLeft = m_model->indexOf(std::max(sel.left, 1), std::max(sel.top, 1));
    const QModelIndex bottomRight = m_model->indexOf(sel.right, sel.bottom);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (topLeft.isValid() && bottomRight.isValid())
        selectionModel()->select(QItemSelection(topLeft, bottomRight),
                                 QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
}

void StringGrid::setCurrentCell(int column, int row)
{
    m_table.setCurrentCell(column, row);
    const QModelIndex index = m_model->indexOf(m_table.currentColumn(), m_table.currentRow());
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
    m_textOnEntering = m_table.cell(column, row);
    if (m_syncing)
        return;
    m_table.setCurrentCell(column, row);
    syncSelectionToTable();
    if (!m_headerSelecting)
        emit selectCell(column, row);
    emit gridClicked();
}

void StringGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (!m_syncing)
        syncSelectionToTable();
    if (m_settings.selectionRectangle)
        viewport()->update();
}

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
    m_table.setSelection(
        {range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1});
}

// A click on a fixed cell selected whole rows, columns or everything: the
// current cell becomes the bottom-right cell of that block, and the sort
// column stays (no selectCell).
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
    m_table.setSelection(
        {block.left() + 1, block.top() + 1, block.right() + 1, block.bottom() + 1});
}

// ---- Moving and sizing through the headers ------------------------------

void StringGrid::onSectionMoved(Qt::Orientation orientation, int oldVisual, int newVisual)
{
    if (m_syncing)
        return;
    QHeaderView* header = orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader();
    {
        // The Table is the one order of rows and columns: take the header's
        // own move back and move the Table instead.
        QScopedValueRollback guard(m_syncing, true);
        QSignalBlocker blocker(header);
        header->moveSection(newVisual, oldVisual);
    }
    const int from = oldVisual + 1;
    const int to = newVisual + 1;
    const int first = std::min(from, to);
    const int last = std::max(from, to);
    if (orientation == Qt::Vertical) {
        m_table.moveRow(from, to);
        applyRowHeightsBetween(first, last);
        m_model->cellsChanged({0, first, m_table.columnCount() - 1, last});
        selectBlock({1, to, m_table.columnCount() - 1, to});
        emit userMovedRow(from, to);
    } else {
        m_table.moveColumn(from, to);
        forgetWidestTexts();
        applyColumnWidths();
        m_model->cellsChanged({first, 0, last, m_table.rowCount() - 1});
        selectBlock({to, 1, to, m_table.rowCount() - 1});
        emit userMovedColumn(from, to);
    }
    viewport()->update();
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
        m_table.setRowHeight(0, thickness);
    else
        m_table.setColumnWidth(0, thickness);
    updateGeometries();
    viewport()->update();
}

void StringGrid::onSectionResized(Qt::Orientation orientation, int logical, int newSize)
{
    if (m_syncing)
        return;
    if (orientation == Qt::Horizontal) {
        m_table.setColumnWidth(logical + 1, newSize);
        m_widest.erase(logical + 1);
        return;
    }
    const int row = logical + 1;
    m_table.setRowHeight(row, newSize);
    if (newSize != verticalHeader()->defaultSectionSize())
        m_appliedRowHeights[row] = newSize;
    else
        m_appliedRowHeights.erase(row);
}

// ---- Keyboard ------------------------------------------------------------

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const bool editing = state() == QAbstractItemView::EditingState;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (!editing) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods == Qt::NoModifier && editTriggers() != NoEditTriggers) {
                edit(currentIndex());
                return;
            }
            break;
        case Qt::Key_Insert:
            if (!(mods & (Qt::ControlModifier | Qt::ShiftModifier))) {
                insertRowAfterCurrent();
                return;
            }
            break;
        case Qt::Key_Delete:
            if (mods == Qt::NoModifier) {
                deleteCurrentRow();
                return;
            }
            break;
        case Qt::Key_Escape:
            restoreCurrentText();
            return;
        default:
            break;
        }
    }
    // Cut, Copy and Paste belong to the main window's commands.
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy) ||
        event->matches(QKeySequence::Paste)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
    // A key that opened the editor was reported by the editor itself.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
        state() != QAbstractItemView::EditingState)
        emit keyPressed();
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action != MoveNext && action != MovePrevious)
        return QTableView::moveCursor(action, modifiers);
    const qint64 columns = m_model->columnCount();
    const qint64 cells = columns * m_model->rowCount();
    if (cells == 0)
        return {};
    const QModelIndex current = currentIndex();
    qint64 position = current.isValid() ? current.row() * columns + current.column() : -1;
    // Tab wraps at the row ends and from the last cell to the first one.
    position = (position + (action == MoveNext ? 1 : cells - 1)) % cells;
    return m_model->index(int(position / columns), int(position % columns));
}

void StringGrid::insertRowAfterCurrent()
{
    const int row = m_table.currentRow() + 1;
    const int column = m_table.currentColumn();
    refuseGrowthPastLimit();
    m_model->insertTableRows(row, 1);
    shiftAppliedRows(row, 1);
    applyRowHeightsBetween(row, row);
    setCurrentCell(column, row);
    emit autoInsertRow();
}

void StringGrid::refuseGrowthPastLimit() const
{
    if (!Table::fitsLimit(m_table.columnCount(), qint64(m_table.rowCount()) + 1))
        throw UserError(Table::tooLargeText(m_table.columnCount(), qint64(m_table.rowCount()) + 1));
}

void StringGrid::deleteCurrentRow()
{
    if (m_table.rowCount() < 3)
        return;
    const int row = m_table.currentRow();
    const int column = m_table.currentColumn();
    m_model->removeTableRows(row, 1);
    shiftAppliedRows(row + 1, -1);
    forgetWidestTexts();
    setCurrentCell(column, std::min(row, m_table.rowCount() - 1));
}

void StringGrid::restoreCurrentText()
{
    const int column = m_table.currentColumn();
    const int row = m_table.currentRow();
    if (!m_table.isValidCell(column, row) || m_table.cell(column, row) == m_textOnEntering)
        return;
    m_table.setCell(column, row, m_textOnEntering);
    refreshCells({column, row, column, row});
    // The restored text is a change like any other: the table may now differ
    // from the file saved since the text was first committed.
    emit setEditText(column, row, m_textOnEntering);
}

// ---- The cell editor -------------------------------------------------------

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (m_settings.lookupHistory)
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_lookup.remember(line->text());
    // The item delegate ends an edit by Enter with SubmitModelCache: that is
    // where the grid advances and opens the next editor.
    const bool advance = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, advance ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::RevertModelCache)
        restoreCurrentText();
    if (advance)
        advanceAfterEnter();
}

void StringGrid::advanceAfterEnter()
{
    int column = m_table.currentColumn() + 1;
    int row = m_table.currentRow();
    bool appended = false;
    if (column >= m_table.columnCount()) {
        column = 1;
        ++row;
        if (row >= m_table.rowCount()) {
            refuseGrowthPastLimit();
            m_model->insertTableRows(m_table.rowCount(), 1);
            applyRowHeightsBetween(row, row);
            appended = true;
        }
    }
    setCurrentCell(column, row);
    if (appended)
        emit autoInsertRow();
    edit(currentIndex());
}

void StringGrid::widenWhileTyping(const QString& editorText)
{
    if (!m_settings.sizeWhileTypingWidth)
        return;
    const int column = m_table.currentColumn();
    if (column < 1 || column >= m_table.columnCount())
        return;
    const int extra = textWidth(QStringLiteral("xx"));
    const int current = m_table.columnWidth(column);
    const int wanted =
        std::max(widestTextBeyond(column, current - extra), textWidth(editorText)) + extra;
    if (wanted <= current)
        return; // never narrower
    m_table.setColumnWidth(column, wanted);
    QScopedValueRollback guard(m_syncing, true);
    horizontalHeader()->resizeSection(column - 1, wanted);
}

// The widest text of a column as far as it exceeds `atLeast` (else
// `atLeast`), kept between keys: measuring a million rows on every key would
// stall typing. While typing the width only grows, so a kept answer stays
// right for every later, larger `atLeast`; a user resize forgets it.
int StringGrid::widestTextBeyond(int column, int atLeast)
{
    const auto it = m_widest.find(column);
    if (it != m_widest.end() && it->second.atLeast <= atLeast)
        return std::max(it->second.width, atLeast);
    const int widest = m_table.widestText(column, textWidthFunction(), atLeast);
    m_widest[column] = {widest, atLeast};
    return widest;
}

void StringGrid::noteEdited(int column, const QString& oldText, const QString& newText)
{
    const auto it = m_widest.find(column);
    if (it == m_widest.end())
        return;
    // The kept width is max(widest, atLeast): it stays right unless the text
    // that made it narrowed.
    int& kept = it->second.width;
    const int newWidth = newText.isEmpty() ? 0 : textWidth(newText);
    const int oldWidth = oldText.isEmpty() ? 0 : textWidth(oldText);
    if (oldWidth < kept || newWidth >= kept)
        kept = std::max(kept, newWidth);
    else
        m_widest.erase(it);
}

int StringGrid::textWidth(const QString& text) const
{
    return QFontMetrics(font()).horizontalAdvance(text);
}

Table::TextWidth StringGrid::textWidthFunction() const
{
    return [metrics = QFontMetrics(font())](const QString& text) {
        return metrics.horizontalAdvance(text);
    };
}

void StringGrid::setEditingEnabled(bool on)
{
    m_editingEnabled = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

// ---- Mouse -----------------------------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right click never moves the current cell, except onto a link,
        // whose text can only be edited this way.
        m_contextMenuArmed = true;
        if (index.isValid())
            emit rightClickCell(TableModel::tableColumn(index), TableModel::tableRow(index));
        if (index.isValid() && isLink(index) && editTriggers() != NoEditTriggers) {
            setCurrentCell(TableModel::tableColumn(index), TableModel::tableRow(index));
            edit(currentIndex());
        }
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    emit gridClicked();
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
        index.isValid() && isLink(index) && openLink)
        openLink(
            LinkTarget(m_table.cell(TableModel::tableColumn(index), TableModel::tableRow(index))));
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool overLink = index.isValid() && isLink(index);
    if (overLink && viewport()->cursor().shape() != Qt::PointingHandCursor)
        viewport()->setCursor(Qt::PointingHandCursor);
    else if (!overLink && viewport()->testAttribute(Qt::WA_SetCursor))
        viewport()->unsetCursor();
}

bool StringGrid::isLink(const QModelIndex& index) const
{
    return IsLinkUtf8(
        m_table.cellUtf8(TableModel::tableColumn(index), TableModel::tableRow(index)));
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (m_contextMenuArmed && m_contextMenu)
        m_contextMenu->popup(event->globalPos());
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool onHeader =
        watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport();
    if (onHeader && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            m_contextMenuArmed = true;
            const int section =
                (watched == horizontalHeader()->viewport() ? horizontalHeader() : verticalHeader())
                    ->logicalIndexAt(mouse->position().toPoint()) +
                1;
            if (watched == horizontalHeader()->viewport())
                emit rightClickCell(section, 0);
            else
                emit rightClickCell(0, section);
        } else {
            // The view selects the whole row or column on this press; that
            // sets the current cell without being a cell selection.
            m_headerSelecting = true;
        }
    } else if (onHeader && event->type() == QEvent::MouseButtonRelease) {
        m_headerSelecting = false;
    }
    return QTableView::eventFilter(watched, event);
}

void StringGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!m_settings.selectionRectangle || !currentIndex().isValid())
        return;
    const QItemSelectionRange range = rangeAtCurrent();
    if (!range.isValid())
        return;
    const QRect frame =
        visualRect(range.topLeft()).united(visualRect(range.bottomRight())).adjusted(0, 0, -1, -1);
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Text));
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawRect(frame);
}
