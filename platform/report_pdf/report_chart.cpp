#include "report_pdf/report_chart.h"

#include "chart/chart_setup.h"
#include "chart_qcp/qcp_chart_drawing.h"
#include "report_pdf/report_marks.h"

#include <tuple>

namespace {

// The chart's layout in pixels: as wide as a main window's chart, and low
// enough to leave room for the tables on its page.
const QSize kLayout(1000, 560);

} // namespace

ReportChart::ReportChart(const RecordSet& records, const ChamberReview& review,
                         const ReviewSettings& settings)
    : view_(nullptr, nullptr)
{
    view_.plot()->resize(kLayout);
    view_.setDepthView(false);
    view_.setChartBackColor(kWhite);
    // The outputs would crowd the values out; the MVs at each peak are in the table.
    view_.setSeriesVisible(TempMV, false);
    view_.setSeriesVisible(HumiMV, false);
    bindChartData(view_, chartDataArrayOf(records));
    // Each Y axis shows its band whole beside the values, so that the
    // values read against it.
    for (const auto& [axis, sv, band] :
         {std::tuple(ChartView::Axis::Left, TempSV, settings.temperature),
          std::tuple(ChartView::Axis::Right, HumiSV, settings.humidity)}) {
        if (records.isEmpty())
            break;
        const auto [low, high] = bandExtent(records.values[sv], band);
        const double lower = std::min(view_.axisMin(axis), low);
        const double upper = std::max(view_.axisMax(axis), high);
        const double margin = (upper - lower) * 0.05;
        view_.setYRange(axis, lower - margin, upper + margin);
    }
    view_.setToleranceBand(ChartView::Quantity::Temperature, settings.temperature);
    view_.setToleranceBand(ChartView::Quantity::Humidity, settings.humidity);
    markExcursions(*view_.plot(), review);
}

double ReportChart::aspectRatio()
{
    return static_cast<double>(kLayout.width()) / kLayout.height();
}

void ReportChart::draw(QPainter& painter, const QRectF& target)
{
    drawChartScaled(*view_.plot(), kLayout, painter, target);
}
