/*
 * Lays out report blocks one below the other on the pages of a paged device. add hands each block
 * to the method for its kind, which makes sure of its room, draws at y_ and moves y_ down; newPage
 * sets y_ back to 0. With a null painter everything but the drawing happens, so finish gives the
 * page count that the footers of a drawing pass need as pageCount. For that count to hold, both
 * passes need the same blocks in the same order.
 */
#include "report_pdf/report_pages.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {

// Sizes in points.
constexpr double kTitlePoints = 16;
constexpr double kHeadingPoints = 11.5;
constexpr double kBodyPoints = 9;
constexpr double kTablePoints = 8;
constexpr double kSmallestTablePoints = 5.5;
constexpr double kCodePoints = 7.5;
constexpr double kFooterPoints = 7;
constexpr double kCellPadding = 2.5;
// Comes off the page height in the constructor; the footer line has to fit in it, or it would
// reach into the blocks above.
constexpr double kFooterRoom = 16;
// The least of a table that follows its heading on the heading's page.
constexpr double kTableStart = 45;
constexpr double kSignatureRow = 34;

QFont sizedFont(QFont font, double pointSize, bool bold = false)
{
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

ReportPages::ReportPages(QPagedPaintDevice& device, QPainter* painter, const QString& footer,
                         int pageCount, ChartDrawing chart, double chartAspect)
    : device_(device), painter_(painter), footer_(footer), pageCount_(pageCount),
      chart_(std::move(chart)), chartAspect_(chartAspect),
      area_(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiY()).size()),
      bodyFont_(sizedFont(QFont(), kBodyPoints))
{
    // What is left under the footer's room.
    area_.setHeight(area_.height() - points(kFooterRoom));
}

// A point is 1/72 inch: at 1200 dots per inch, 9 points are 150 pixels.
double ReportPages::points(double pt) const
{
    return pt * device_.logicalDpiY() / 72.0;
}

// At the top of a page no break is made, as a block taller than the page would only leave a blank
// page behind.
void ReportPages::makeRoom(double height)
{
    if (y_ > 0 && y_ + height > area_.height())
        newPage();
}

// The footer comes before the device moves on, while the painter still draws on the old page and
// page_ still holds its number.
void ReportPages::newPage()
{
    drawFooter();
    if (painter_)
        device_.newPage();
    ++page_;
    y_ = 0;
}

void ReportPages::drawFooter()
{
    if (!painter_)
        return;
    const QFont font = sizedFont(bodyFont_, kFooterPoints);
    const QRectF line(0,
                      area_.height() + points(kFooterRoom) - QFontMetricsF(font, &device_).height(),
                      area_.width(), QFontMetricsF(font, &device_).height());
    painter_->setFont(font);
    painter_->setPen(Qt::darkGray);
    painter_->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, footer_);
    painter_->drawText(
        line, Qt::AlignRight | Qt::AlignVCenter,
        QCoreApplication::translate("ReportText", "第 %1 頁，共 %2 頁").arg(page_).arg(pageCount_));
    // addText sets no pen, so the black one has to be back before the next block.
    painter_->setPen(Qt::black);
}

// newPage draws the footer of the page it leaves, so the last page gets its footer here. Call it
// once, after the last add.
int ReportPages::finish()
{
    drawFooter();
    return page_;
}

// Measured for the device, not the screen. The flags have to be those the text is drawn with, or
// the wrapping would differ; 1e9 leaves the height open.
double ReportPages::textHeight(const QString& text, const QFont& font, int flags) const
{
    return QFontMetricsF(font, &device_)
        .boundingRect(QRectF(0, 0, area_.width(), 1e9), flags, text)
        .height();
}

// A chart or paragraph counts in full, as it is not split between pages. Other kinds count a fixed
// start, so addTable may still break when its first rows need more.
double ReportPages::leadingHeight(const ReportBlock* block) const
{
    if (!block)
        return 0;
    switch (block->kind) {
    case ReportBlock::Kind::Chart:
        return area_.width() / chartAspect_;
    case ReportBlock::Kind::Paragraph:
        return textHeight(block->text, bodyFont_, Qt::AlignLeft | Qt::TextWordWrap);
    default:
        return points(kTableStart);
    }
}

void ReportPages::add(const ReportBlock& block, const ReportBlock* next)
{
    switch (block.kind) {
    case ReportBlock::Kind::Title:
        addText(block.text, sizedFont(bodyFont_, kTitlePoints, true), Qt::AlignHCenter, points(12));
        break;
    case ReportBlock::Kind::Heading: {
        const QFont font = sizedFont(bodyFont_, kHeadingPoints, true);
        // The 10 points are the 6 above and the 4 below the heading. The 6 are left out when a
        // break has put it at the top of a page.
        makeRoom(QFontMetricsF(font, &device_).height() + points(10) + leadingHeight(next));
        y_ += y_ > 0 ? points(6) : 0;
        addText(block.text, font, Qt::AlignLeft, points(4));
        break;
    }
    case ReportBlock::Kind::Paragraph:
        addText(block.text, bodyFont_, Qt::AlignLeft | Qt::TextWordWrap, points(6));
        break;
    case ReportBlock::Kind::Code:
        addText(block.text,
                sizedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), kCodePoints),
                Qt::AlignLeft | Qt::TextWrapAnywhere, points(8));
        break;
    case ReportBlock::Kind::Table:
        addTable(block, true);
        break;
    case ReportBlock::Kind::Facts:
        addTable(block, false);
        break;
    case ReportBlock::Kind::Chart:
        addChart();
        break;
    case ReportBlock::Kind::Signatures:
        addSignatures(block);
        break;
    }
}

void ReportPages::addText(const QString& text, const QFont& font, int flags, double spaceAfter)
{
    const double height = textHeight(text, font, flags);
    makeRoom(height);
    if (painter_) {
        painter_->setFont(font);
        painter_->drawText(QRectF(0, y_, area_.width(), height), flags, text);
    }
    y_ += height + spaceAfter;
}

void ReportPages::addTable(const ReportBlock& block, bool withHeader)
{
    const size_t columns = withHeader ? static_cast<size_t>(block.header.size()) : 2;
    const double padding = points(kCellPadding);
    std::vector<QStringList> rows;
    if (withHeader)
        rows.push_back(block.header);
    rows.insert(rows.end(), block.rows.begin(), block.rows.end());

    // The text size at which every column fits at its widest cell; when
    // even the smallest is too wide, the widest column wraps.
    double size = kTablePoints;
    std::vector<double> widths(columns, 0);
    // Fills widths as well as returning their sum, so widths belong to the size measured last.
    // Cells are measured in bold because the header and the labels are drawn so.
    const auto measure = [&](double pointSize) {
        const QFontMetricsF metrics(sizedFont(bodyFont_, pointSize, true), &device_);
        std::fill(widths.begin(), widths.end(), 0.0);
        for (const QStringList& row : rows) {
            for (size_t c = 0; c < columns && c < static_cast<size_t>(row.size()); ++c)
                widths[c] = std::max(
                    widths[c], metrics.boundingRect(QRectF(), 0, row[static_cast<int>(c)]).width() +
                                   2 * padding);
        }
        double total = 0;
        for (const double w : widths)
            total += w;
        return total;
    };
    double total = measure(size);
    // The padding does not shrink with the text: a few steps may be needed.
    for (int step = 0; step < 4 && total > area_.width() && size > kSmallestTablePoints; ++step) {
        // If 40 of 600 pixels are padding and the page has 500, 8 points become 6.67 but the total
        // is still about 507; the next step gives 6.58 and about 500.5.
        size = std::max(kSmallestTablePoints, size * area_.width() / total);
        total = measure(size);
    }
    if (total > area_.width()) {
        // On a page of 500 pixels with columns of 100, 350 and 150, the widest is cut to 500 - 250
        // = 250; it gets no narrower than 30 points.
        auto widest = std::max_element(widths.begin(), widths.end());
        *widest = std::max(points(30), area_.width() - (total - *widest));
    } else if (!withHeader) {
        widths.back() = area_.width() - widths.front(); // the values take the page's width
    }
    const QFont font = sizedFont(bodyFont_, size);
    const QFont bold = sizedFont(bodyFont_, size, true);
    const QFontMetricsF metrics(bold, &device_);
    // Measuring and drawing share these flags, so a row is as high as its wrapped text. Wrapping
    // anywhere keeps a long text without spaces inside its column.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;

    const auto rowHeight = [&](const QStringList& row) {
        double height = 0;
        for (size_t c = 0; c < columns && c < static_cast<size_t>(row.size()); ++c)
            height = std::max(height, metrics
                                          .boundingRect(QRectF(0, 0, widths[c] - 2 * padding, 1e9),
                                                        flags, row[static_cast<int>(c)])
                                          .height());
        return height + 2 * padding;
    };
    const auto drawRow = [&](const QStringList& row, bool header) {
        const double height = rowHeight(row);
        if (painter_) {
            double x = 0;
            painter_->setPen(QPen(Qt::gray, points(0.4)));
            for (size_t c = 0; c < columns; ++c) {
                const QRectF cell(x, y_, widths[c], height);
                if (header)
                    painter_->fillRect(cell, QColor(235, 235, 235));
                painter_->drawRect(cell);
                x += widths[c];
            }
            painter_->setPen(Qt::black);
            x = 0;
            for (size_t c = 0; c < columns && c < static_cast<size_t>(row.size()); ++c) {
                painter_->setFont(header || (!withHeader && c == 0) ? bold : font);
                painter_->drawText(QRectF(x + padding, y_ + padding, widths[c] - 2 * padding,
                                          height - 2 * padding),
                                   flags, row[static_cast<int>(c)]);
                x += widths[c];
            }
        }
        y_ += height;
    };

    for (size_t r = 0; r < rows.size(); ++r) {
        const bool header = withHeader && r == 0;
        // The header also asks for the height of the row after it, so that it is not left alone at
        // the foot of a page. In an area 700 high with y_ at 660, a header of 20 and a row of 30
        // reach 710, and both move on. std::min keeps the index valid when the header is the only
        // row.
        const double height =
            rowHeight(rows[r]) + (header ? rowHeight(rows[std::min(r + 1, rows.size() - 1)]) : 0);
        if (y_ > 0 && y_ + height > area_.height()) {
            // A header that caused the break is drawn below as usual; only a later row has the
            // header repeated before it.
            newPage();
            if (withHeader && !header)
                drawRow(rows.front(), true);
        }
        drawRow(rows[r], header);
    }
    y_ += points(8);
}

void ReportPages::addChart()
{
    // Follows from the width alone, so a counting pass never calls chart_: 500 wide at 1000 to 560
    // takes 280.
    const double height = area_.width() / chartAspect_;
    makeRoom(height);
    if (painter_)
        chart_(*painter_, QRectF(0, y_, area_.width(), height));
    y_ += height + points(8);
}

void ReportPages::addSignatures(const ReportBlock& block)
{
    const double rowHeight = points(kSignatureRow);
    // Asks for the rows together, so that a break comes before the first signature and not between
    // two.
    makeRoom(rowHeight * static_cast<double>(block.rows.size()) + points(10));
    y_ += points(10);
    const QFont font = sizedFont(bodyFont_, kBodyPoints, true);
    const QFont small = sizedFont(bodyFont_, kFooterPoints);
    // In a width of 500 the role takes 0 to 80, the first line runs from 80 to 20 points short of
    // 340, and the second from 340 to 500.
    const double roleWidth = area_.width() * 0.16;
    const double nameWidth = area_.width() * 0.52;
    for (const QStringList& row : block.rows) {
        if (painter_) {
            const double line = y_ + rowHeight * 0.6;
            painter_->setFont(font);
            painter_->drawText(QRectF(0, y_, roleWidth, rowHeight * 0.6),
                               Qt::AlignLeft | Qt::AlignBottom, row.value(0));
            painter_->setPen(QPen(Qt::black, points(0.5)));
            const double nameEnd = roleWidth + nameWidth;
            painter_->drawLine(QPointF(roleWidth, line), QPointF(nameEnd - points(20), line));
            painter_->drawLine(QPointF(nameEnd, line), QPointF(area_.width(), line));
            painter_->setFont(small);
            painter_->setPen(Qt::darkGray);
            painter_->drawText(QRectF(roleWidth, line, nameWidth, rowHeight * 0.4),
                               Qt::AlignLeft | Qt::AlignTop, block.header.value(0));
            painter_->drawText(QRectF(nameEnd, line, area_.width() - nameEnd, rowHeight * 0.4),
                               Qt::AlignLeft | Qt::AlignTop, block.header.value(1));
            painter_->setPen(Qt::black);
        }
        y_ += rowHeight;
    }
}
