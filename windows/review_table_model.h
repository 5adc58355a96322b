#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

// A read-only table of many rows whose cells are made as they are shown,
// from a function of row and column, so that a review with thousands of
// excursions costs no item per cell.
class ReviewTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Cell = std::function<QVariant(int row, int column, int role)>;

    explicit ReviewTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `rows` rows under `headers`, each cell from `cell`.
    void show(const QStringList& headers, int rows, Cell cell);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headers_;
    int rows_ = 0;
    Cell cell_;
};
