#pragma once

#include <QStyledItemDelegate>

// Draws the cells of a grid; a check cell gets its box in the middle of the
// cell rather than at its left edge, and the current cell of a focused grid
// a focus mark. Tab in a cell editor keeps the text and leaves the grid.
class QtGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
};
