#pragma once

#include "grid/grid_layout.h"
#include "grid/grid_view.h"
#include "grid_qt/qt_grid_table.h"

#include <QPointer>

class QKeyEvent;
class QModelIndex;
class QtGridHeader;
class QtGridModel;

// The cell grid over a QTableView and a model of its own. Header rows are
// drawn by the table's column header; with one header row, row 0 addresses
// it, with several, kFirstHeaderRow upward (row 0 then stands for the first
// of them). The grid owns its table widget and deletes it with itself.
class QtGridView : public GridView {
    Q_OBJECT
public:
    QtGridView(const GridLayout& layout, QWidget* parent);
    ~QtGridView() override;

    QWidget* widget() override;
    QTableView* table() const { return table_; }

    int gridRow() const override { return row_; }
    void setGridRow(int row) override { row_ = row; }
    int gridCol() const override { return column_; }
    void setGridCol(double column) override;

    QString cellText() const override;
    void setCellText(const QString& text) override;
    void setCellNumber(double value) override;
    Colour cellBackColor() const override;
    void setCellBackColor(double colour) override;

    void setHeaderShown(HeaderShown shown) override;

    int gridMaxRows() const override;
    void setGridMaxRows(int rows) override;

    bool loadGrid(const QString& path) override;
    bool saveGrid(const QString& path, bool dataOnly) override;

    void stripeRows(Colour oddBack, Colour oddText, Colour evenBack, Colour evenText) override;
    void spanCells(int column, int row, int columns, int rows) override;
    void bindRows(const GridRowSource* source) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The 0-based header row that `row` addresses, or -1.
    int headerIndex(int row) const;
    // The row number by which a header row is addressed in events.
    int headerRowNumber(int headerIndex) const;
    void dataCellClicked(const QModelIndex& index);
    bool clickedByKey(const QKeyEvent& key) const;
    void toggleCheck(const QModelIndex& index);
    bool holds(const QWidget* widget) const;
    void updateRowHeights();

    QtGridModel* model_;
    QPointer<QtGridTable> table_;
    QtGridHeader* header_;
    int row_ = 1;
    int column_ = 1;
};
