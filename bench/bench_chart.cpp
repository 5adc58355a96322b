#include "bench/bench_support.h"
#include "chart/view_statistics.h"
#include "platform/chart_qcp/qcp_chart_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <array>
#include <cmath>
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
            const int length =
                std::snprintf(text, sizeof text, "2024/03/%02d %02d:%02d:%02d",
                              static_cast<int>(1 + (i / 86400) % 28), second / 3600,
                              second / 60 % 60, second % 60);
            labels.append(std::string_view(text, static_cast<size_t>(length)));
        }
    }
    ChartDataArray array() const { return ChartDataArrayOf(values, labels); }
    std::array<std::vector<double>, 6> values;
    LabelList labels;
};

// Full-view repaints: with the view unchanged (the sampled lines are
// reused, as for a colour or a hidden series), and with the X range nudged
// before each one so that every point is visited again (as after a pan).
void reportRepaints(QcpChartView& chart, qsizetype count, const QString& what)
{
    QCustomPlot* plot = chart.plot();
    reportFigure(QStringLiteral("chart full-view repaint%1").arg(what),
                 measureMilliseconds(10, [plot] { plot->replot(QCustomPlot::rpImmediateRefresh); }),
                 QStringLiteral("ms"));
    int nudge = 0;
    reportFigure(QStringLiteral("chart full-view repaint, resampled%1").arg(what),
                 measureMilliseconds(10,
                                    [plot, count, &nudge] {
                                        nudge = 1 - nudge;
                                        plot->xAxis->setRange(0, static_cast<double>(count - 1 - nudge));
                                        plot->replot(QCustomPlot::rpImmediateRefresh);
                                    }),
                 QStringLiteral("ms"));
    chart.chartCommand(ChartView::kCommandResetZoom, 0);
}

void benchChart()
{
    const qsizetype count = benchRecordCount();
    const SyntheticRecords records(count, false);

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
    plot->replot(QCustomPlot::rpImmediateRefresh);
    const double bindMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const qint64 growth = residentBytes() - before;
    reportFigure(QStringLiteral("chart bind+first paint"), bindMs, QStringLiteral("ms"));

    reportRepaints(chart, count, QString());
    reportFigure(QStringLiteral("chart statistics in view, whole data"),
                 measureMilliseconds(5, [&chart] { StatisticsInView(chart); }),
                 QStringLiteral("ms"));
    chart.setView3D(false);
    reportRepaints(chart, count, QStringLiteral(", 3D off"));
    chart.setView3D(true);
    chart.setAxisMin(ChartView::Axis::X, static_cast<double>(count) * 0.4);
    chart.setAxisMax(ChartView::Axis::X, static_cast<double>(count) * 0.4 + 500.0);
    reportFigure(QStringLiteral("chart zoomed repaint (500 points)"),
                 measureMilliseconds(10, [plot] { plot->replot(QCustomPlot::rpImmediateRefresh); }),
                 QStringLiteral("ms"));

    reportFigure(QStringLiteral("chart memory"), static_cast<double>(growth) / count,
                 QStringLiteral("bytes/point"));
    reportFigure(QStringLiteral("chart memory held"),
                 static_cast<double>(chart.memoryUsed()) / count, QStringLiteral("bytes/point"));

    chart.bindDataArray(SyntheticRecords(count, true).array());
    reportRepaints(chart, count, QStringLiteral(", sawtooth data"));
    const std::vector<double> tenMillion(10'000'000, 21.5);
    reportFigure(QStringLiteral("statistics of six series of 10,000,000 points"),
                 measureMilliseconds(5,
                                    [&] {
                                        for (int s = 0; s < 6; ++s)
                                            StatisticsOf(tenMillion);
                                    }),
                 QStringLiteral("ms"));
}

const BenchGroup group("chart", benchChart);

} // namespace
