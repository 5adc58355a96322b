/*
 * Sets up and fills a ChartView for either chart window. Data given as plain arrays is wrapped in
 * a collector and passed to the second bindChartData, which binds it and then runs
 * setupChartSeries, so a binding leaves names, axes and titles set. clearChart touches none of
 * those.
 */
#include "chart/chart_setup.h"

#include "chart/chart_data_array.h"
#include "chart/chart_view.h"

#include <QCoreApplication>
#include <limits>

namespace {

constexpr int kBlankChartPoints = 300;

} // namespace

// QT_TRANSLATE_NOOP only marks the text for translation, so the entries stay untranslated until
// seriesLegendName looks them up.
const char* const kSeriesNames[SeriesCount] = {QT_TRANSLATE_NOOP("ChartOptionPanel", "溫度 SV"),
                                               QT_TRANSLATE_NOOP("ChartOptionPanel", "溫度 PV"),
                                               QT_TRANSLATE_NOOP("ChartOptionPanel", "溫度 MV"),
                                               QT_TRANSLATE_NOOP("ChartOptionPanel", "濕度 SV"),
                                               QT_TRANSLATE_NOOP("ChartOptionPanel", "濕度 PV"),
                                               QT_TRANSLATE_NOOP("ChartOptionPanel", "濕度 MV")};

QString seriesLegendName(int series)
{
    // No range check here: series must lie in 0..SeriesCount-1.
    return QCoreApplication::translate("ChartOptionPanel", kSeriesNames[series]);
}

void setupChartSeries(ChartView& chart)
{
    for (int s = 0; s < SeriesCount; ++s)
        chart.setSeriesName(s, seriesLegendName(s));
    // Relies on the humidity series being consecutive; the other series keep the axis they already
    // have.
    for (int s = HumiSV; s <= HumiMV; ++s)
        chart.setSeriesAxis(s, ChartView::Axis::Right);
    chart.setChartTitle(ChartView::TitlePosition::Left,
                        QCoreApplication::translate("ChartOptionPanel", "溫度(℃)"));
    chart.setChartTitle(ChartView::TitlePosition::Right,
                        QCoreApplication::translate("ChartOptionPanel", "濕度"));
    chart.setChartTitle(ChartView::TitlePosition::Bottom,
                        QCoreApplication::translate("ChartOptionPanel", "時間"));
}

void clearChart(ChartView& chart, ChartWindowKind kind)
{
    chart.setChartBackColor(kSystemButtonFace);
    chart.setLegendBackColor(kWhite);
    chart.showPlaceholderPoints(kBlankChartPoints, kind == ChartWindowKind::Main
                                                       ? 0.0
                                                       : std::numeric_limits<double>::quiet_NaN());
}

void bindChartData(ChartView& chart, const std::array<SeriesValues, SeriesCount>& values,
                   const LabelList& labels, ChartDataChange change)
{
    // The temporary collector may end with this statement, since it only refers to the arrays;
    // this route passes no time stamps, gaps or summaries.
    bindChartData(chart, chartDataArrayOf(values, labels), change);
}

void bindChartData(ChartView& chart, const ChartDataArray& data, ChartDataChange change)
{
    if (change == ChartDataChange::Grown)
        chart.bindGrownData(data);
    else
        chart.bindDataArray(data);
    setupChartSeries(chart);
}
