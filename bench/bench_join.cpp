#include "bench_support.h"
#include "chart/chart_data_array.h"
#include "chart_qcp/qcp_chart_view.h"
#include "records/record_join.h"

#include <QCoreApplication>

namespace {

// A month of daily files, 31 of 86,400 records (2,678,400 in all), picked
// together: read, joined in time order, bound to a chart at the main
// window's size (3D on, as at start) and painted.
void benchJoin()
{
    QStringList paths;
    for (int day = 31; day >= 1; --day) // picked in the reverse order, sorted by time
        paths.append(benchDailyFile(day));

    QcpChartView chart(nullptr, nullptr);
    for (int s = 3; s < 6; ++s)
        chart.setSeriesAxis(s, ChartView::Axis::Right);
    chart.setDepthView(true);
    QCustomPlot* plot = chart.plot();
    plot->resize(1016, 545);
    plot->show();
    QCoreApplication::processEvents();

    RecordSet records;
    JoinedFiles files;
    reportFigure(QStringLiteral("join of 31 daily files (2,678,400 records), read, joined and "
                                "painted"),
                 measureMilliseconds(5,
                                     [&] {
                                         records = RecordSet();
                                         if (joinRecordFiles(paths, records, files).result !=
                                             RecordFileResult::Replaced)
                                             qFatal("cannot join the daily files");
                                         ChartDataArray data = chartDataArrayOf(records);
                                         data.addRecordFiles(files, records.numbers);
                                         chart.bindDataArray(data);
                                         plot->replot(QCustomPlot::rpImmediateRefresh);
                                         plot->repaint();
                                     }),
                 QStringLiteral("ms"));
    reportFigure(QStringLiteral("join of 31 daily files, record-number runs held"),
                 static_cast<double>(records.numbers.runCount()), QStringLiteral("runs"));
}

const BenchGroup group("join", benchJoin);

} // namespace
