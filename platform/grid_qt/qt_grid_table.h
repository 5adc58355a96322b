#pragma once

#include <QPoint>
#include <QTableView>

class QtGridModel;

// The table of a grid. When the model holds only a window of the data rows,
// the vertical scroll bar still counts every data row and the window follows
// the scrolling, so the table scrolls, pages and keeps its current and
// selected cell as over all of them while holding no entry per data row.
class QtGridTable : public QTableView {
    Q_OBJECT
public:
    QtGridTable(QtGridModel* grid, QWidget* parent);

    // Brings the current cell's row into view, as a key that acts on it
    // does first, however far the view was scrolled from it.
    void showCurrent();

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool windowed() const;
    // Data rows wholly in view, and how many beyond them the window holds
    // before it moves, so that one key press never reaches its edge.
    int pageRows() const;
    int reach() const { return 2 * pageRows() + 1; }
    // Puts data row `row` (from 0) in view as `hint` asks.
    void scrollToRow(int row, ScrollHint hint);
    // Shows the data rows from `top` (from 0), moving the window when they
    // come nearer than `margin` rows to one of its edges.
    void showFrom(int top, int margin);
    void moveWindow(int first);
    // The cell of an index as (column, data row), both from 0.
    QPoint cellOf(const QModelIndex& index) const;
    QModelIndex indexOf(const QPoint& cell) const;

    QtGridModel* grid_;
    // Kept while their rows are out of the window; y is -1 when none.
    QPoint current_{-1, -1};
    QPoint selected_{-1, -1};
    bool movingWindow_ = false;
    bool followingCurrent_ = false;
};
