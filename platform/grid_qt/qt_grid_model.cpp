/*
 * Serves a grid's cells, colours and header texts to Qt's views, from rows stored here or from a
 * bound row source. Over a source the views see only a window of rows, which starts at
 * windowStart_ and moves without a model reset. Data rows and columns count from 1, while header
 * rows, sections and model indexes count from 0; dataIndex turns a data cell into its index in the
 * window. Changes to rows, cells and headers are wrapped in or followed by the model's signals,
 * which the views rely on to stay in step.
 */
#include "grid_qt/qt_grid_model.h"
#include "widgets/qt_colour.h"

#include "grid/grid_row_source.h"
#include "records/text_number.h"

#include <QBrush>
#include <QColor>

QtGridModel::QtGridModel(const GridLayout& layout, QObject* parent)
    : QAbstractTableModel(parent), layout_(layout)
{
    // At least one column is kept, so that the last section, columns - 1, exists wherever a signal
    // names it.
    layout_.columns = qMax(1, layout_.columns);
    layout_.headerRows = qMax(0, layout_.headerRows);
    layout_.dataRows = qMax(0, layout_.dataRows);
    // The rows start without cells; a row gets them at its first write, so untouched rows cost
    // little.
    rows_.resize(layout_.dataRows);
    headerTexts_.assign(layout_.headerRows, QStringList(layout_.columns));
}

bool QtGridModel::isDataCell(int row, int column) const
{
    // Tested against all data rows, not just those in the window, so a cell outside the window can
    // still be read.
    return row >= 1 && row <= dataRowCount() && column >= 1 && column <= layout_.columns;
}

bool QtGridModel::isHeaderCell(int headerRow, int column) const
{
    return headerRow >= 0 && headerRow < layout_.headerRows && column >= 1 &&
           column <= layout_.columns;
}

int QtGridModel::dataRowCount() const
{
    return source_ ? qMax(0, source_->rowCount()) : int(rows_.size());
}

void QtGridModel::setDataRowCount(int rows)
{
    rows = qMax(0, rows);
    // Setting a count lets go of a bound source and starts over with empty stored rows. Without a
    // source, rows are added or removed at the end and the others keep their cells.
    if (source_) {
        beginResetModel();
        source_ = nullptr;
        windowStart_ = 0;
        rows_.assign(rows, {});
        endResetModel();
        return;
    }
    const int current = int(rows_.size());
    if (rows > current) {
        beginInsertRows({}, current, rows - 1);
        rows_.resize(rows);
        endInsertRows();
    } else if (rows < current) {
        // Going from 5 rows to 3 removes model rows 3 to 4. The views must hear of it before rows_
        // shrinks.
        beginRemoveRows({}, rows, current - 1);
        rows_.resize(rows);
        endRemoveRows();
    }
}

void QtGridModel::bindRows(const GridRowSource* source)
{
    beginResetModel();
    // Only the pointer is kept and cells are read through it on demand, so the source must live as
    // long as it is bound. Null leaves a grid of no rows, as the stored ones are dropped.
    source_ = source;
    windowStart_ = 0;
    rows_.clear();
    endResetModel();
}

void QtGridModel::setWindowStart(int first)
{
    // The last window ends at the last data row. Without a source all rows are in the window, so
    // the start stays 0.
    first = qBound(0, first, dataRowCount() - rowCount());
    if (first == windowStart_)
        return;
    // Told as a sort of the rows, so that the column header keeps its
    // sections; the indexes kept by the views move with their rows.
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    // When the start goes from 0 to 10, the shift is -10: an index at model row 12 moves to row 2
    // and still means data row 13. One that leaves the window becomes invalid.
    const int shift = windowStart_ - first;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& old : from)
        to.append(index(old.row() + shift, old.column()));
    changePersistentIndexList(from, to);
    windowStart_ = first;
    emit layoutChanged({}, VerticalSortHint);
}

QModelIndex QtGridModel::dataIndex(int row, int column) const
{
    // With the window starting at 10, data row 13 is model row 2. A row outside the window gives
    // an invalid index.
    return index(row - 1 - windowStart_, column - 1);
}

const QtGridModel::Cell* QtGridModel::storedCell(int row, int column) const
{
    // Null also stands for a row never written to, which callers read as empty text and no colour
    // of its own.
    if (source_ || !isDataCell(row, column))
        return nullptr;
    const auto& cells = rows_[row - 1];
    return cells.empty() ? nullptr : &cells[column - 1];
}

QtGridModel::Cell* QtGridModel::storedCell(int row, int column)
{
    if (source_ || !isDataCell(row, column))
        return nullptr;
    auto& cells = rows_[row - 1];
    // The whole row is filled at once, so a row has either no cells or one for each column.
    if (cells.empty())
        cells.resize(layout_.columns);
    return &cells[column - 1];
}

QString QtGridModel::rawText(int row, int column) const
{
    if (source_)
        return isDataCell(row, column) ? source_->cellText(row, column) : QString();
    const Cell* cell = storedCell(row, column);
    return cell ? cell->text : QString();
}

QString QtGridModel::dataText(int row, int column) const
{
    if (!isDataCell(row, column))
        return {};
    QString text = rawText(row, column);
    // A check cell reads as exactly "1" or "0" whatever its text, which data() relies on when it
    // compares with "1".
    if (isCheckKind())
        return textToNumber(text) == 1.0 ? QStringLiteral("1") : QStringLiteral("0");
    return text;
}

void QtGridModel::setDataText(int row, int column, const QString& text)
{
    // Does nothing while a source is bound or when the cell is out of range, as there is no stored
    // cell then.
    if (Cell* cell = storedCell(row, column)) {
        cell->text = text;
        cellChanged(row, column);
    }
}

Colour QtGridModel::dataBack(int row, int column) const
{
    if (!isDataCell(row, column))
        return 0;
    // A colour set on the cell comes before the stripes, and the stripes before white. Stripes go
    // by the data row's number, so a row keeps its stripe as the window moves.
    const Cell* cell = storedCell(row, column);
    if (cell && cell->back)
        return *cell->back;
    if (stripes_)
        return row % 2 ? stripes_->oddBack : stripes_->evenBack;
    return kWhite;
}

void QtGridModel::setDataBack(int row, int column, Colour colour)
{
    if (Cell* cell = storedCell(row, column)) {
        cell->back = colour;
        cellChanged(row, column);
    }
}

void QtGridModel::cellChanged(int row, int column)
{
    const QModelIndex changed = dataIndex(row, column);
    emit dataChanged(changed, changed);
}

QString QtGridModel::headerText(int headerRow, int column) const
{
    return isHeaderCell(headerRow, column) ? headerTexts_[headerRow][column - 1] : QString();
}

void QtGridModel::setHeaderText(int headerRow, int column, const QString& text)
{
    if (!isHeaderCell(headerRow, column))
        return;
    headerTexts_[headerRow][column - 1] = text;
    emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

QString QtGridModel::shownHeaderText(int headerRow, int column) const
{
    const QString text = headerText(headerRow, column);
    // The function gets only texts that are not empty; headerText still returns the text as it was
    // set.
    return headerShown_ && !text.isEmpty() ? headerShown_(text) : text;
}

void QtGridModel::setHeaderShown(GridView::HeaderShown shown)
{
    headerShown_ = std::move(shown);
    emit headerDataChanged(Qt::Horizontal, 0, layout_.columns - 1);
}

// Joins header cells into one. Column 2 with 3 columns covers sections 1 to 3, and a count that is
// too large stops at the header's edge.
void QtGridModel::spanHeader(int column, int headerRow, int columns, int rows)
{
    if (!isHeaderCell(headerRow, column) || columns < 1 || rows < 1)
        return;
    // Clipped to the header in 64 bits so that no count can overflow.
    const qint64 right = qMin<qint64>(qint64(column) - 2 + columns, layout_.columns - 1);
    const qint64 bottom = qMin<qint64>(qint64(headerRow) - 1 + rows, layout_.headerRows - 1);
    const QRect span(QPoint(column - 1, headerRow), QPoint(int(right), int(bottom)));
    // An older join that touches the new one is dropped whole, so joins never overlap and
    // headerSpanAt can take the first match. A span of one cell is not stored, which makes it the
    // way to undo a join.
    std::erase_if(headerSpans_, [&](const QRect& old) { return old.intersects(span); });
    if (span.width() * span.height() > 1)
        headerSpans_.push_back(span);
    emit headerDataChanged(Qt::Horizontal, 0, layout_.columns - 1);
}

QRect QtGridModel::headerSpanAt(int headerRow, int section) const
{
    for (const QRect& span : headerSpans_) {
        if (span.contains(section, headerRow))
            return span;
    }
    return QRect(section, headerRow, 1, 1);
}

void QtGridModel::setStripes(const Stripes& stripes)
{
    stripes_ = stripes;
    // Without rows there are no valid corner indexes to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, layout_.columns - 1));
}

int QtGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return source_ ? qMin(dataRowCount(), kWindowRows) : dataRowCount();
}

int QtGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : layout_.columns;
}

QVariant QtGridModel::data(const QModelIndex& index, int role) const
{
    const int row = dataRow(index);
    const int column = index.column() + 1;
    // The row count is asked of the source each time, so a view may hold an index whose row has
    // since gone; it gets no data.
    if (!index.isValid() || !isDataCell(row, column))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A check cell shows its box, not its text.
        return isCheckKind() ? QVariant() : QVariant(rawText(row, column));
    case Qt::CheckStateRole:
        return isCheckKind() ? QVariant(dataText(row, column) == QLatin1String("1") ? Qt::Checked
                                                                                    : Qt::Unchecked)
                             : QVariant();
    case Qt::BackgroundRole:
        return QBrush(toQColor(dataBack(row, column)));
    case Qt::ForegroundRole:
        return QBrush(
            toQColor(stripes_ ? (row % 2 ? stripes_->oddText : stripes_->evenText) : kBlack));
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    case Qt::AccessibleTextRole:
        // A text cell is read out by its text; the others by their column.
        return layout_.dataCellKind == GridView::CellKind::Text ? QVariant()
                                                                : QVariant(columnName(column));
    case Qt::AccessibleDescriptionRole:
        if (isCheckKind())
            return dataText(row, column) == QLatin1String("1") ? QStringLiteral("checked")
                                                               : QStringLiteral("not checked");
        if (layout_.dataCellKind == GridView::CellKind::ColourFill)
            return describeColour(dataBack(row, column));
        return {};
    default:
        return {};
    }
}

bool QtGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The flags have already ruled out a bound source and check or colour cells, so the text lands
    // in a stored cell, and setDataText tells the views.
    setDataText(dataRow(index), index.column() + 1, value.toString());
    return true;
}

Qt::ItemFlags QtGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Check cells toggle through the view, which then raises checkClicked;
    // leaving out ItemIsUserCheckable keeps the delegate from toggling too.
    if (layout_.dataCellKind != GridView::CellKind::Text)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (layout_.editable && !source_)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant QtGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return shownHeaderText(0, section + 1);
    // Numbers the data rows, not the window's: with a start of 10, section 2 shows 13.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return windowStart_ + section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString QtGridModel::columnName(int column) const
{
    // Falls back to the first header row's shown text when the layout names fewer columns than it
    // has.
    if (column - 1 < layout_.columnNames.size())
        return layout_.columnNames.at(column - 1);
    return layout_.headerRows > 0 ? shownHeaderText(0, column) : QString();
}
