#include "grid_qt/qt_grid_table.h"

#include "grid_qt/qt_grid_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

QtGridTable::QtGridTable(QtGridModel* grid, QWidget* parent) : QTableView(parent), grid_(grid)
{
    setModel(grid);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!movingWindow_)
                    current_ = cellOf(current);
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!movingWindow_) {
            const QModelIndexList chosen = selectionModel()->selectedIndexes();
            selected_ = chosen.isEmpty() ? QPoint(-1, -1) : cellOf(chosen.first());
        }
    });
    connect(grid, &QAbstractItemModel::modelReset, this, [this] {
        current_ = selected_ = QPoint(-1, -1);
        verticalScrollBar()->setValue(0);
    });
}

bool QtGridTable::windowed() const
{
    return grid_->rowCount() < grid_->dataRowCount();
}

int QtGridTable::pageRows() const
{
    return qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()));
}

QPoint QtGridTable::cellOf(const QModelIndex& index) const
{
    return index.isValid() ? QPoint(index.column(), grid_->dataRow(index) - 1) : QPoint(-1, -1);
}

QModelIndex QtGridTable::indexOf(const QPoint& cell) const
{
    return cell.y() < 0 ? QModelIndex() : grid_->dataIndex(cell.y() + 1, cell.x() + 1);
}

void QtGridTable::updateGeometries()
{
    if (!windowed()) {
        QTableView::updateGeometries();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    {
        // The table sets the bar over the window's rows alone.
        const QSignalBlocker quiet(bar);
        QTableView::updateGeometries();
    }
    bar->setPageStep(pageRows());
    bar->setRange(0, grid_->dataRowCount() - pageRows());
    bar->setValue(top);
    showFrom(bar->value(), 0);
}

void QtGridTable::doItemsLayout()
{
    QTableView::doItemsLayout();
    // The table puts its rows where the bar would be over the window alone.
    if (windowed())
        showFrom(verticalScrollBar()->value(), 0);
}

void QtGridTable::scrollContentsBy(int dx, int dy)
{
    if (!windowed()) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    QTableView::scrollContentsBy(dx, 0);
    // While the table follows its current cell, that cell is in the window
    // and so is the view that shows it; the window moves no sooner.
    if (dy != 0)
        showFrom(verticalScrollBar()->value(), followingCurrent_ ? 0 : reach());
}

void QtGridTable::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!windowed() || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    {
        // The table scrolls the columns; the rows are scrolled below, over
        // all data rows rather than the window's.
        const QSignalBlocker quiet(bar);
        const int top = bar->value();
        QTableView::scrollTo(index, hint);
        bar->setValue(top);
    }
    followingCurrent_ = true;
    scrollToRow(grid_->dataRow(index) - 1, hint);
    followingCurrent_ = false;
}

void QtGridTable::scrollToRow(int row, ScrollHint hint)
{
    QScrollBar* bar = verticalScrollBar();
    const int page = pageRows();
    int top = bar->value();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + page)
            top = row - page + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - page + 1;
        break;
    case PositionAtCenter:
        top = row - page / 2;
        break;
    }
    bar->setValue(top);
}

void QtGridTable::keyPressEvent(QKeyEvent* event)
{
    if (windowed()) {
        QScrollBar* bar = verticalScrollBar();
        const bool control = event->modifiers() & Qt::ControlModifier;
        switch (event->key()) {
        case Qt::Key_Home:
        case Qt::Key_End:
            if (control) {
                // The first or last data row, which the table alone would
                // take as the window's.
                const bool home = event->key() == Qt::Key_Home;
                bar->setValue(home ? bar->minimum() : bar->maximum());
                const int row = home ? 0 : grid_->dataRowCount() - 1;
                setCurrentIndex(indexOf(QPoint(qMax(0, current_.x()), row)));
                event->accept();
                return;
            }
            [[fallthrough]];
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            showCurrent();
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void QtGridTable::showCurrent()
{
    if (!windowed())
        return;
    if (current_.y() >= 0)
        scrollToRow(current_.y(), EnsureVisible);
    // The window then holds more than a page beyond the view, so that a
    // move by a key stays within it.
    showFrom(verticalScrollBar()->value(), reach());
}

void QtGridTable::showFrom(int top, int margin)
{
    const int page = pageRows();
    const int first = grid_->windowStart();
    const int rows = grid_->rowCount();
    const int total = grid_->dataRowCount();
    const bool roomAbove = top - first >= qMin(margin, top);
    const bool roomBelow = first + rows - (top + page) >= qMin(margin, total - top - page);
    if (!roomAbove || !roomBelow)
        moveWindow(top - (rows - page) / 2);
    verticalHeader()->setOffsetToSectionPosition(top - grid_->windowStart());
    viewport()->update();
}

void QtGridTable::moveWindow(int first)
{
    movingWindow_ = true;
    grid_->setWindowStart(first);
    // Rows that come back into the window take their current and selected
    // cells again; the view does not scroll to them.
    const QModelIndex current = indexOf(current_);
    if (current.isValid() && current != currentIndex()) {
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
    const QModelIndex selected = indexOf(selected_);
    if (selected.isValid() && !selectionModel()->isSelected(selected)) {
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows)
            how |= QItemSelectionModel::Rows;
        selectionModel()->select(selected, how);
    }
    movingWindow_ = false;
}
