#include "chart_qcp/qcp_chart_layout.h"

#include "chart/corner_fields.h"
#include "chart_qcp/qcp_chart_border.h"
#include "chart_qcp/qcp_point_labels.h"
#include "widgets/qt_colour.h"
#include "widgets/twips.h"

#include <algorithm>

#include <qcustomplot.h>

namespace {

// Rows of the chart's layout, top to bottom.
enum LayoutRow { TitleRow = 0, PlotRow, LegendRow, BottomRow, RowCount };

// Room kept free for the controls over the chart's corners, and the gap
// between them and the chart's own content.
constexpr int kCornerWidth = twipsToPixels(kCornerFieldWidthTwips);
constexpr int kCornerTopHeight =
    twipsToPixels(kCornerCaptionTopTwips) + twipsToPixels(kCornerFieldHeightTwips);
constexpr int kCornerBottomHeight = twipsToPixels(kCornerFieldHeightTwips);
constexpr int kCornerGap = 2;

// Navy blue, 0x00BBGGRR.
constexpr Colour kDefaultBorderColour = 0x800000;

} // namespace

QcpChartLayout::QcpChartLayout(QCustomPlot* plot) : plot_(plot), borderColour_(kDefaultBorderColour)
{
    // Under the overlay, so that the frame shares the main paint buffer.
    plot_->addLayer(QStringLiteral("frame"), plot_->layer(QStringLiteral("legend")),
                    QCustomPlot::limAbove);
    border_ = new QcpChartBorder(plot_, QStringLiteral("frame"));
    border_->setColor(toQColor(borderColour_));
    border_->setVisible(false);

    QFont titleFont = plot_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title_ = new QCPTextElement(plot_, QString(), titleFont);
    legendRow_ = new QCPLayoutGrid;
    legendRow_->setParent(plot_);
    legendRow_->setAutoMargins(QCP::msNone);
    legendRow_->setMargins(QMargins(cornerInset(), 0, cornerInset(), 0));
    bottomRow_ = new QCPLayoutElement(plot_);
    plot_->legend->setVisible(true);
    plot_->legend->setBrush(QBrush(Qt::white));

    QCPAxisRect* plotArea = plot_->axisRect();
    QCPLayoutGrid* layout = plot_->plotLayout();
    layout->setAutoMargins(QCP::msNone);
    layout->setMargins(QMargins(1, 1, 1, 1));
    layout->setRowSpacing(4);
    layout->take(plotArea);
    layout->simplify();
    layout->expandTo(RowCount, 1);
    layout->addElement(PlotRow, 0, plotArea);
    layout->addElement(BottomRow, 0, bottomRow_);
    for (int row = 0; row < RowCount; ++row)
        layout->setRowStretchFactor(row, row == PlotRow ? 1.0 : 0.001);

    placeTitle();
    layout->addElement(LegendRow, 0, legendRow_);
    QCPLegend* legend = plot_->legend;
    if (legend->layout())
        legend->layout()->take(legend);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legendRow_->addElement(0, 0, legend);
    legend->setBorderPen(QPen(Qt::darkGray));
}

int QcpChartLayout::cornerInset()
{
    return kCornerWidth + kCornerGap;
}

QString QcpChartLayout::title(TitlePosition position) const
{
    switch (position) {
    case TitlePosition::Left:
        return plot_->yAxis->label();
    case TitlePosition::Right:
        return plot_->yAxis2->label();
    case TitlePosition::Top:
        return title_->text();
    case TitlePosition::Bottom:
        return plot_->xAxis->label();
    default:
        return {};
    }
}

bool QcpChartLayout::setTitle(TitlePosition position, const QString& text)
{
    switch (position) {
    case TitlePosition::Left:
        plot_->yAxis->setLabel(text);
        return true;
    case TitlePosition::Right:
        plot_->yAxis2->setLabel(text);
        return true;
    case TitlePosition::Top:
        title_->setText(text);
        placeTitle();
        return true;
    case TitlePosition::Bottom:
        plot_->xAxis->setLabel(text);
        return true;
    default:
        return false;
    }
}

void QcpChartLayout::placeTitle()
{
    // Out of the layout when it has no text; an element out of the layout
    // keeps its last place, so it is hidden too.
    QCPLayoutGrid* layout = plot_->plotLayout();
    const bool shown = !title_->text().isEmpty();
    if (title_->layout() == layout && !shown)
        layout->take(title_);
    else if (title_->layout() != layout && shown)
        layout->addElement(TitleRow, 0, title_);
    title_->setVisible(shown);
}

void QcpChartLayout::setBorderVisible(bool on)
{
    borderVisible_ = on;
    border_->setVisible(on);
    // Keep the chart's content clear of the frame.
    // One pixel at least, so that the legend's frame shows its right edge.
    const int inset = on ? QcpChartBorder::kWidth + 2 : 1;
    plot_->plotLayout()->setMargins(QMargins(inset, inset, inset, inset));
}

void QcpChartLayout::setBorderColour(Colour colour)
{
    borderColour_ = colour;
    border_->setColor(toQColor(colour));
}

void QcpChartLayout::fitMargins(const QcpPointLabels& labels, int scrollBarHeight)
{
    // A tick label that would stick out of the widget is not drawn at all,
    // so the plot area leaves room for half the first and the last label.
    const qsizetype pointCount = labels.size();
    const QFontMetrics metrics(plot_->xAxis->tickLabelFont());
    const auto halfWidth = [&](qsizetype point) {
        return pointCount > 0 ? metrics.horizontalAdvance(labels.at(point)) / 2 + 4 : 0;
    };
    // The Y axes' top labels stand half their height above the plot area,
    // and must stay below the controls over the top corners.
    const QCPLayoutGrid* layout = plot_->plotLayout();
    const auto height = [](const QCPLayoutElement* element) {
        return element->minimumOuterSizeHint().height();
    };
    int above = layout->margins().top();
    if (title_->visible())
        above += height(title_) + layout->rowSpacing();
    const int halfLabel = QFontMetrics(plot_->yAxis->tickLabelFont()).height() / 2 + 1;
    const int top = std::max(kCornerTopHeight + kCornerGap + halfLabel - above, 0);
    plot_->axisRect()->setMinimumMargins(
        QMargins(halfWidth(0), top, halfWidth(std::max<qsizetype>(pointCount - 1, 0)), 0));

    // The rows under the plot area reach above the controls over the bottom
    // corners, so that the X labels stay clear of them.
    const int below = layout->margins().bottom() + layout->rowSpacing() + height(legendRow_) +
                      layout->rowSpacing();
    const int bottom = std::max(scrollBarHeight, kCornerBottomHeight + kCornerGap - below);
    bottomRow_->setMinimumSize(0, bottom);
    bottomRow_->setMaximumSize(QWIDGETSIZE_MAX, bottom);
}
