#include "grid_qt/qt_grid_header.h"

#include "grid_qt/qt_grid_model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

QtGridHeader::QtGridHeader(const QtGridModel* grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), grid_(grid), rowHeight_(fontMetrics().height() + 6)
{
    // Clicks become headerCellClicked instead of selecting columns.
    setSectionsClickable(false);
    setHighlightSections(false);
    // A joined cell reaches beyond the sections whose texts changed.
    connect(grid, &QAbstractItemModel::headerDataChanged, this, [this] { viewport()->update(); });
}

void QtGridHeader::setRowHeight(int height)
{
    if (height == rowHeight_)
        return;
    rowHeight_ = height;
    updateGeometry();
    // The table lays out its header and cells again on this signal.
    emit geometriesChanged();
    viewport()->update();
}

QSize QtGridHeader::sizeHint() const
{
    return QSize(QHeaderView::sizeHint().width(), grid_->layout().headerRows * rowHeight());
}

QRect QtGridHeader::spanRect(const QRect& span) const
{
    int width = 0;
    for (int section = span.left(); section <= span.right(); ++section)
        width += sectionSize(section);
    return QRect(sectionViewportPosition(span.left()), span.top() * rowHeight(), width,
                 span.height() * rowHeight());
}

QRect QtGridHeader::cellRect(int headerRow, int column) const
{
    if (!grid_->isHeaderCell(headerRow, column))
        return {};
    return spanRect(grid_->headerSpanAt(headerRow, column - 1));
}

std::optional<QPoint> QtGridHeader::cellAt(const QPoint& pos) const
{
    const int section = logicalIndexAt(pos.x());
    const int headerRow = pos.y() >= 0 ? pos.y() / rowHeight() : -1;
    if (section < 0 || !grid_->isHeaderCell(headerRow, section + 1))
        return std::nullopt;
    return grid_->headerSpanAt(headerRow, section).topLeft();
}

namespace {

// A font no wider than `room` for `text`: the given font, or one shrunk to
// fit however a screen's scale rounds the cell's width.
QFont fittedFont(QFont font, const QString& text, int room)
{
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed <= room || room <= 0)
        return font;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * room / needed);
    else
        font.setPixelSize(qMax(1, font.pixelSize() * room / needed));
    return font;
}

} // namespace

void QtGridHeader::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int headerRows = grid_->layout().headerRows;
    for (int headerRow = 0; headerRow < headerRows; ++headerRow) {
        for (int section = 0; section < count(); ++section) {
            const QRect span = grid_->headerSpanAt(headerRow, section);
            if (span.topLeft() != QPoint(section, headerRow))
                continue; // drawn with the joined cell that covers it
            QStyleOptionHeader option;
            initStyleOption(&option);
            option.rect = spanRect(span);
            if (!option.rect.intersects(event->rect()))
                continue;
            option.section = section;
            option.position = QStyleOptionHeader::Middle;
            painter.save();
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            painter.restore();
            // The text is drawn here, one pixel in from the cell's sides,
            // rather than within the style's wider label margins.
            const QRect textRect = option.rect.adjusted(1, 0, -1, 0);
            const QString text = grid_->shownHeaderText(headerRow, section + 1);
            painter.setFont(fittedFont(font(), text, textRect.width()));
            painter.setPen(option.palette.color(QPalette::ButtonText));
            painter.drawText(textRect, Qt::AlignCenter, text);
        }
    }
}

void QtGridHeader::mousePressEvent(QMouseEvent* event)
{
    pressed_ =
        event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : std::nullopt;
}

void QtGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const auto released = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed_ && pressed_ == released)
        emit headerCellClicked(released->x() + 1, released->y());
    pressed_.reset();
}

void QtGridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click counts as a click of its own.
    mousePressEvent(event);
}
