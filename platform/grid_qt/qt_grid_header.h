#pragma once

#include <QHeaderView>
#include <optional>

class QtGridModel;

// The column header of a grid: any number of header rows whose cells may be
// joined across columns and rows, drawn as header sections of the style.
class QtGridHeader : public QHeaderView {
    Q_OBJECT
public:
    QtGridHeader(const QtGridModel* grid, QWidget* parent);

    QSize sizeHint() const override;
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);
    // The place of a header cell, joined cells as one, in viewport pixels.
    QRect cellRect(int headerRow, int column) const;

signals:
    // A press and release on one header cell; `column` counts from 1, the
    // top left column of a joined cell, and `headerRow` from 0.
    void headerCellClicked(int column, int headerRow);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The joined cell under a viewport point, as its top left section (x)
    // and header row (y).
    std::optional<QPoint> cellAt(const QPoint& pos) const;
    QRect spanRect(const QRect& span) const;

    const QtGridModel* grid_;
    int rowHeight_;
    std::optional<QPoint> pressed_;
};
