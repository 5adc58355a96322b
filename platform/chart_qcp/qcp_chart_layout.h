#pragma once

#include "chart/chart_view.h"

class QCPLayoutElement;
class QCPLayoutGrid;
class QCPTextElement;
class QCustomPlot;
class QcpChartBorder;
class QcpPointLabels;

// The layout of a chart around its plot area, top to bottom: the title (a
// row only while it has text), the plot area, the legend in one row framed
// with a thin line, and a row as high as the scroll bar; the axis titles;
// and the border, a frame along the chart's edges on a layer of its own
// under the overlay, so that screen grabs and prints show it.
//
// The controls a window lays over the chart's corners (see
// chart/corner_fields.h) cover no tick label, legend entry or scroll bar
// arrow: the plot area starts below the top ones, the rows under it are at
// least as high as the bottom ones, and the legend row (and the scroll bar,
// see cornerInset) leave their width free at both ends.
class QcpChartLayout {
public:
    using TitlePosition = ChartView::TitlePosition;

    explicit QcpChartLayout(QCustomPlot* plot);

    // Pixels kept free at both ends of the rows under the plot area.
    static int cornerInset();

    QString title(TitlePosition position) const;
    // False, with nothing changed, for no such position.
    bool setTitle(TitlePosition position, const QString& text);

    bool borderVisible() const { return borderVisible_; }
    void setBorderVisible(bool on);
    Colour borderColour() const { return borderColour_; }
    void setBorderColour(Colour colour);

    // Sets the margins of the plot area and the bottom row for the first
    // and last of `labels`, the title and a scroll bar `scrollBarHeight`
    // pixels high (0: none shown).
    void fitMargins(const QcpPointLabels& labels, int scrollBarHeight);

private:
    void placeTitle();

    QCustomPlot* plot_;
    QcpChartBorder* border_ = nullptr;
    QCPTextElement* title_ = nullptr;
    QCPLayoutGrid* legendRow_ = nullptr;
    QCPLayoutElement* bottomRow_ = nullptr;
    bool borderVisible_ = false;
    Colour borderColour_;
};
