#include "grid_qt/qt_grid_view.h"

#include "grid/grid_file.h"
#include "grid_qt/qt_grid_delegate.h"
#include "grid_qt/qt_grid_header.h"
#include "grid_qt/qt_grid_model.h"
#include "records/text_number.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <cmath>

namespace {

// Nearest whole number, ties to even as the form runtime converts; values
// beyond the range give nullopt.
std::optional<qint64> nearestWhole(double value, double low, double high)
{
    const double whole = std::nearbyint(value);
    if (!(whole >= low && whole <= high))
        return std::nullopt;
    return static_cast<qint64>(whole);
}

} // namespace

QtGridView::QtGridView(const GridLayout& layout, QWidget* parent)
    : GridView(parent), model_(new QtGridModel(layout, this))
{
    const GridLayout& shape = model_->layout();
    table_ = new QtGridTable(model_, parent);
    header_ = new QtGridHeader(model_, table_);
    table_->setHorizontalHeader(header_);
    table_->setItemDelegate(new QtGridDelegate(table_));
    table_->setWordWrap(false);
    // Tab leaves the grid; the arrow keys move between its cells.
    table_->setTabKeyNavigation(false);
    header_->setVisible(shape.headerRows > 0);

    // Rows of one fixed height are never measured.
    QHeaderView* rowHeader = table_->verticalHeader();
    rowHeader->setVisible(shape.showRowHeaders);
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setMinimumSectionSize(1);

    if (shape.columnWidths.isEmpty()) {
        header_->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        header_->setSectionResizeMode(QHeaderView::Fixed);
        for (int section = 0; section < qMin(shape.columns, int(shape.columnWidths.size()));
             ++section)
            header_->resizeSection(section, shape.columnWidths[section]);
    }

    if (shape.dataCellKind != CellKind::Text) {
        // A selection colour would hide a colour cell's background.
        table_->setSelectionMode(QAbstractItemView::NoSelection);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else if (shape.editable) {
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    } else {
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    connect(table_, &QAbstractItemView::clicked, this, &QtGridView::dataCellClicked);
    connect(header_, &QtGridHeader::headerCellClicked, this, [this](int column, int headerRow) {
        emit cellClicked(column, headerRowNumber(headerRow));
    });
    // Only a move to another widget counts: leaving the program or closing
    // the window takes the focus to nowhere. An open editor has committed
    // its text by then, as the delegate does that on its own focus out.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && holds(old) && !holds(now))
            emit focusLost();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &QtGridView::updateRowHeights);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &QtGridView::updateRowHeights);
    connect(model_, &QAbstractItemModel::modelReset, this, &QtGridView::updateRowHeights);
    table_->installEventFilter(this);
    updateRowHeights();
}

QtGridView::~QtGridView()
{
    // The table is ours alone to delete; while it is destroyed it is no
    // longer a QTableView, so it must not reach our filter.
    if (table_) {
        table_->removeEventFilter(this);
        delete table_;
    }
}

QWidget* QtGridView::widget()
{
    return table_;
}

int QtGridView::headerIndex(int row) const
{
    const int headerRows = model_->layout().headerRows;
    if (headerRows == 0)
        return -1;
    if (row == 0)
        return 0;
    if (row >= kFirstHeaderRow && row < kFirstHeaderRow + headerRows)
        return row - kFirstHeaderRow;
    return -1;
}

int QtGridView::headerRowNumber(int headerIndex) const
{
    return model_->layout().headerRows == 1 ? 0 : kFirstHeaderRow + headerIndex;
}

void QtGridView::setGridCol(double column)
{
    column_ = int(nearestWhole(column, INT_MIN, INT_MAX).value_or(0));
}

QString QtGridView::cellText() const
{
    const int header = headerIndex(row_);
    return header >= 0 ? model_->headerText(header, column_) : model_->dataText(row_, column_);
}

void QtGridView::setCellText(const QString& text)
{
    const int header = headerIndex(row_);
    if (header >= 0)
        model_->setHeaderText(header, column_, text);
    else
        model_->setDataText(row_, column_, text);
}

void QtGridView::setHeaderShown(HeaderShown shown)
{
    model_->setHeaderShown(std::move(shown));
}

void QtGridView::setCellNumber(double value)
{
    setCellText(numberToText(value));
}

Colour QtGridView::cellBackColor() const
{
    return model_->dataBack(row_, column_);
}

void QtGridView::setCellBackColor(double colour)
{
    // Colours above 0x7FFFFFFF arrive as their unsigned value (the system
    // colours); they are kept as the same 32 bits.
    if (const auto whole = nearestWhole(colour, INT_MIN, UINT_MAX))
        model_->setDataBack(row_, column_, Colour(quint32(*whole)));
}

int QtGridView::gridMaxRows() const
{
    return model_->dataRowCount();
}

void QtGridView::setGridMaxRows(int rows)
{
    model_->setDataRowCount(rows);
}

bool QtGridView::loadGrid(const QString& path)
{
    const GridLayout& shape = model_->layout();
    const auto file = loadGridFile(path, shape);
    if (!file)
        return false;
    if (!file->dataOnly) {
        for (int header = 0; header < shape.headerRows; ++header) {
            for (int column = 1; column <= shape.columns; ++column)
                model_->setHeaderText(header, column, file->headerTexts[header][column - 1]);
        }
    }
    model_->setDataRowCount(int(file->dataTexts.size()));
    for (int row = 1; row <= int(file->dataTexts.size()); ++row) {
        for (int column = 1; column <= shape.columns; ++column)
            model_->setDataText(row, column, file->dataTexts[row - 1][column - 1]);
    }
    return true;
}

bool QtGridView::saveGrid(const QString& path, bool dataOnly)
{
    const GridLayout& shape = model_->layout();
    GridFile file;
    file.columns = shape.columns;
    file.headerRows = shape.headerRows;
    file.dataOnly = dataOnly;
    if (!dataOnly) {
        for (int header = 0; header < shape.headerRows; ++header) {
            QStringList texts;
            for (int column = 1; column <= shape.columns; ++column)
                texts.append(model_->headerText(header, column));
            file.headerTexts.append(texts);
        }
    }
    for (int row = 1; row <= model_->dataRowCount(); ++row) {
        QStringList texts;
        for (int column = 1; column <= shape.columns; ++column)
            texts.append(model_->dataText(row, column));
        file.dataTexts.append(texts);
    }
    return saveGridFile(path, file);
}

void QtGridView::stripeRows(Colour oddBack, Colour oddText, Colour evenBack, Colour evenText)
{
    model_->setStripes({oddBack, oddText, evenBack, evenText});
}

void QtGridView::spanCells(int column, int row, int columns, int rows)
{
    const int header = headerIndex(row);
    if (header >= 0)
        model_->spanHeader(column, header, columns, rows);
}

void QtGridView::bindRows(const GridRowSource* source)
{
    model_->bindRows(source);
}

void QtGridView::dataCellClicked(const QModelIndex& index)
{
    if (model_->layout().dataCellKind == CellKind::Check)
        toggleCheck(index);
    emit cellClicked(index.column() + 1, model_->dataRow(index));
}

bool QtGridView::clickedByKey(const QKeyEvent& key) const
{
    // Space clicks the current cell of a grid whose cells are not edited
    // in place; Enter opens a colour cell's chooser as a click does.
    const GridLayout& shape = model_->layout();
    if (shape.editable || key.modifiers() != Qt::NoModifier || key.isAutoRepeat())
        return false;
    if (key.key() == Qt::Key_Space)
        return true;
    return shape.dataCellKind == CellKind::ColourFill &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

void QtGridView::toggleCheck(const QModelIndex& index)
{
    const int row = model_->dataRow(index);
    const int column = index.column() + 1;
    const bool checked = model_->dataText(row, column) == QLatin1String("1");
    model_->setDataText(row, column, checked ? QStringLiteral("0") : QStringLiteral("1"));
    // Bound rows belong to their source and do not toggle.
    const bool nowChecked = model_->dataText(row, column) == QLatin1String("1");
    if (nowChecked != checked)
        emit checkClicked(column, row, nowChecked ? 1 : 0);
}

bool QtGridView::holds(const QWidget* widget) const
{
    return widget && table_ && (widget == table_ || table_->isAncestorOf(widget));
}

void QtGridView::updateRowHeights()
{
    const int natural = table_->fontMetrics().height() + 6;
    int height = natural;
    const GridLayout& shape = model_->layout();
    if (shape.columnWidths.isEmpty()) {
        // A grid whose columns share its width is a small one of a fixed
        // size: its rows share its height, neither scrolling nor leaving a
        // blank strip under the last row.
        const int rows = shape.headerRows + model_->dataRowCount();
        const int room = table_->contentsRect().height();
        if (rows > 0 && room > 0)
            height = qMax(1, room / rows);
    }
    header_->setRowHeight(height);
    if (table_->verticalHeader()->defaultSectionSize() != height)
        table_->verticalHeader()->setDefaultSectionSize(height);
}

bool QtGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        updateRowHeights();
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        clickedByKey(*static_cast<QKeyEvent*>(event))) {
        table_->showCurrent();
        if (table_->currentIndex().isValid()) {
            dataCellClicked(table_->currentIndex());
            return true;
        }
    }
    return GridView::eventFilter(watched, event);
}
