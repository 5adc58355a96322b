#pragma once

#include "grid/grid_layout.h"
#include "settings/colour.h"

#include <QAbstractTableModel>
#include <QRect>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class GridRowSource;

// The cells of one grid. Data rows and columns count from 1 and header rows
// from 0 in the methods below; the Qt model side counts from 0 and holds the
// data rows only (the header rows are drawn by QtGridHeader). Bound rows
// come from a GridRowSource on demand, so nothing is stored per cell; the
// Qt side then holds a window of at most kWindowRows of them, starting at
// windowStart(), since a Qt table keeps an entry for every row it has.
class QtGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kWindowRows = 2000;

    // The colours that data rows take unless a cell has its own background.
    struct Stripes {
        Colour oddBack;
        Colour oddText;
        Colour evenBack;
        Colour evenText;
    };

    QtGridModel(const GridLayout& layout, QObject* parent);

    const GridLayout& layout() const { return layout_; }
    bool isDataCell(int row, int column) const;
    bool isHeaderCell(int headerRow, int column) const;

    int dataRowCount() const;
    // Keeps the texts of the rows that remain; drops a binding.
    void setDataRowCount(int rows);
    void bindRows(const GridRowSource* source);
    bool isBound() const { return source_ != nullptr; }

    // The 0-based data row that the Qt side's row 0 shows.
    int windowStart() const { return windowStart_; }
    // Moves the window, clamped to the data rows; indexes kept by views
    // follow their rows, or become invalid when their rows leave it.
    void setWindowStart(int first);
    // The data row (from 1) of a Qt index, and the Qt index of a data
    // cell, invalid outside the window.
    int dataRow(const QModelIndex& index) const { return windowStart_ + index.row() + 1; }
    QModelIndex dataIndex(int row, int column) const;

    // A check cell's text is "1" when checked and "0" when not.
    QString dataText(int row, int column) const;
    // Ignored on bound rows, which belong to their source.
    void setDataText(int row, int column, const QString& text);
    // The background a data cell shows: its own, its stripe's or white.
    Colour dataBack(int row, int column) const;
    void setDataBack(int row, int column, Colour colour);

    QString headerText(int headerRow, int column) const;
    void setHeaderText(int headerRow, int column, const QString& text);
    // The header text as the header shows it.
    QString shownHeaderText(int headerRow, int column) const;
    void setHeaderShown(GridView::HeaderShown shown);
    // Joins header cells from (headerRow, column) on, clipped to the header;
    // the joined cell shows that cell's text. A join that overlaps earlier
    // ones replaces them; a join of one cell just undoes them.
    void spanHeader(int column, int headerRow, int columns, int rows);
    // The header cells joined with the cell of 0-based `section`, as
    // sections (x) and header rows (y); the cell alone when not joined.
    QRect headerSpanAt(int headerRow, int section) const;

    void setStripes(const Stripes& stripes);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Cell {
        QString text;
        std::optional<Colour> back;
    };

    bool isCheckKind() const { return layout_.dataCellKind == GridView::CellKind::Check; }
    const Cell* storedCell(int row, int column) const;
    Cell* storedCell(int row, int column);
    QString rawText(int row, int column) const;
    QString columnName(int column) const;
    void cellChanged(int row, int column);

    GridLayout layout_;
    // Rows of stored cells; a row's vector stays empty until a cell of it is
    // written, so empty rows cost little.
    std::vector<std::vector<Cell>> rows_;
    const GridRowSource* source_ = nullptr;
    int windowStart_ = 0;
    std::vector<QStringList> headerTexts_;
    GridView::HeaderShown headerShown_;
    std::vector<QRect> headerSpans_;
    std::optional<Stripes> stripes_;
};
