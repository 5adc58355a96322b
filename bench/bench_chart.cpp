#include "bench_support.h"
#include "chart/view_statistics.h"
#include "chart_qcp/qcp_chart_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Arrays shaped like a controller's records: set values that step now and
// then, present values that follow with a slow swing and a little noise,
// manipulated values that wander, and a date and time label per record.
// `dense` gives instead the sawtooth of the record file benchmark, whose
// every pixel column spans the whole band: the worst case for drawing.
struct SyntheticRecords {
    SyntheticRecords(qsizetype count, bool dense)
    {
        for (int s = 0; s < 6; ++s) {
            values[s].resize(static_cast<size_t>(count));
            const double base = s < 3 ? 25.0 : 60.0;
            for (qsizetype i = 0; i < count; ++i) {
                const auto x = static_cast<double>(i);
                const double setValue = base + 5.0 * static_cast<double>((i / 100000) % 3);
                const double noise = static_cast<double>((i * 7919) % 13) * 0.02;
                double v = setValue;
                if (dense)
                    v = base + static_cast<double>(i % (50 + s)) / 10.0;
                else if (s % 3 == 1)
                    v = setValue + 0.8 * std::sin(x / 5000.0) + noise;
                else if (s % 3 == 2)
                    v = 50.0 + 30.0 * std::sin(x / 20000.0) + noise * 5.0;
                values[s][static_cast<size_t>(i)] = v;
            }
        }
        labels.reserve(count, count * 19);
        char text[32];
        for (qsizetype i = 0; i < count; ++i) {
            const auto second = static_cast<int>(i % 86400);
            const int length = std::snprintf(text, sizeof text, "2024/03/%02d %02d:%02d:%02d",
                                             static_cast<int>(1 + (i / 86400) % 28), second / 3600,
                                             second / 60 % 60, second % 60);
            labels.append(std::string_view(text, static_cast<size_t>(length)));
        }
    }
    ChartDataArray array() const { return chartDataArrayOf(values, labels); }
    // The same with a time stamp per record, a second apart, and a gap of
    // two hours halfway.
    ChartDataArray timedArray()
    {
        const auto count = static_cast<qsizetype>(values[0].size());
        stamps.resize(static_cast<size_t>(count));
        constexpr TimeStamp kStart = 1709251200; // 2024/03/01 00:00:00
        for (qsizetype i = 0; i < count; ++i)
            stamps[static_cast<size_t>(i)] = kStart + i + (i > count / 2 ? 7200 : 0);
        gaps = findTimeGaps(stamps);
        ChartDataArray data = array();
        data.addTimeStamps(stamps);
        data.addTimeGaps(gaps);
        return data;
    }
    std::array<SeriesValues, 6> values;
    LabelList labels;
    TimeStamps stamps;
    std::vector<TimeGap> gaps;
};

// Timings of `work` over several runs, reported as "median (min..max)".
void reportTimes(const QString& name, int runs, const std::function<void()>& work)
{
    reportFigure(name, measureMilliseconds(runs, work), QStringLiteral("ms"));
}

// A repaint as the user gets it: the plot laid out and drawn, and the
// widget's pixels painted from it.
void repaint(QCustomPlot* plot)
{
    plot->replot(QCustomPlot::rpImmediateRefresh);
    plot->repaint();
}

// Full-view repaints: with the view unchanged (the sampled lines are
// reused, as for a colour or a hidden series), and with the X range nudged
// before each one so that every line is sampled again (as after a pan).
void reportRepaints(QcpChartView& chart, qsizetype count, const QString& what)
{
    QCustomPlot* plot = chart.plot();
    const QCPRange whole = plot->xAxis->range();
    reportTimes(QStringLiteral("chart full-view repaint, view unchanged%1").arg(what), 15,
                [plot] { repaint(plot); });
    int nudge = 0;
    reportTimes(QStringLiteral("chart full-view repaint after a view change%1").arg(what), 15,
                [plot, whole, count, &nudge] {
                    nudge = 1 - nudge;
                    // A point's width less, by index or by time.
                    plot->xAxis->setRange(whole.lower,
                                          whole.upper -
                                              nudge * whole.size() / static_cast<double>(count));
                    repaint(plot);
                });
    chart.resetZoom();
}

void benchChart()
{
    const qsizetype count = benchRecordCount();
    SyntheticRecords records(count, false);

    QcpChartView chart(nullptr, nullptr);
    for (int s = 3; s < 6; ++s)
        chart.setSeriesAxis(s, ChartView::Axis::Right);
    chart.setAllowZoom(true);
    QCustomPlot* plot = chart.plot();
    plot->resize(1016, 545);
    plot->show();
    QCoreApplication::processEvents();

    const qint64 before = residentBytes();
    QElapsedTimer timer;
    timer.start();
    chart.bindDataArray(records.array());
    repaint(plot);
    const double bindMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const qint64 growth = residentBytes() - before;
    reportFigure(QStringLiteral("chart bind+first paint"), bindMs, QStringLiteral("ms"));

    reportRepaints(chart, count, QString());
    reportFigure(QStringLiteral("chart statistics in view, whole data"),
                 measureMilliseconds(5, [&chart] { statisticsInView(chart); }),
                 QStringLiteral("ms"));
    chart.setDepthView(false);
    reportRepaints(chart, count, QStringLiteral(", 3D off"));
    chart.setDepthView(true);
    const double zoomFrom = static_cast<double>(count) * 0.4;
    int nudge = 0;
    reportTimes(QStringLiteral("chart zoomed repaint after a view change (500 points)"), 15,
                [plot, zoomFrom, &nudge] {
                    nudge = 1 - nudge;
                    plot->xAxis->setRange(zoomFrom + nudge, zoomFrom + nudge + 500.0);
                    repaint(plot);
                });
    chart.resetZoom();

    reportFigure(QStringLiteral("chart memory growth at binding"),
                 static_cast<double>(growth) / static_cast<double>(count),
                 QStringLiteral("bytes/point"));
    reportFigure(QStringLiteral("chart memory held beside the record arrays"),
                 static_cast<double>(chart.memoryUsed()) / static_cast<double>(count),
                 QStringLiteral("bytes/point"));

    chart.setTimeAxis(true);
    chart.bindDataArray(records.timedArray());
    reportRepaints(chart, count, QStringLiteral(", time axis"));
    reportFigure(QStringLiteral("chart statistics in view, whole data, time axis"),
                 measureMilliseconds(5, [&chart] { statisticsInView(chart); }),
                 QStringLiteral("ms"));
    chart.setTimeAxis(false);

    const SyntheticRecords sawtooth(count, true);
    chart.bindDataArray(sawtooth.array());
    reportRepaints(chart, count, QStringLiteral(", sawtooth data"));
    const std::vector<double> tenMillion(10'000'000, 21.5);
    reportFigure(QStringLiteral("statistics arithmetic alone, six arrays of 10,000,000 values"),
                 measureMilliseconds(5,
                                     [&] {
                                         for (int s = 0; s < 6; ++s)
                                             statisticsOf(tenMillion);
                                     }),
                 QStringLiteral("ms"));
}

const BenchGroup group("chart", benchChart);

} // namespace
