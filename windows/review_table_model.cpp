/*
 * Hands a view its cells from the function given to show(), which swaps headers, row count and
 * function within one model reset, so the view drops all it knew of the old rows.
 */
#include "review_table_model.h"

void ReviewTableModel::show(const QStringList& headers, int rows, Cell cell)
{
    beginResetModel();
    headers_ = headers;
    rows_ = rows;
    cell_ = std::move(cell);
    endResetModel();
}

int ReviewTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a cell as parent has no rows below it.
    return parent.isValid() ? 0 : rows_;
}

int ReviewTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ReviewTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !cell_ || index.row() >= rows_)
        return {};
    return cell_(index.row(), index.column(), role);
}

QVariant ReviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < headers_.size() ? headers_[section] : QVariant();
}
