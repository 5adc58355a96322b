#pragma once

#include <QStyledItemDelegate>

// Draws the cells of a grid; a check cell gets its box in the middle of the
// cell rather than at its left edge.
class QtGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
