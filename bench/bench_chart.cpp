#include "bench/bench_support.h"
#include "platform/qcp_chart_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <array>
#include <vector>

namespace {

// Arrays shaped like a record file's: slowly varying values and a date and
// time label per record.
struct SyntheticRecords {
    explicit SyntheticRecords(qsizetype count)
    {
        for (int s = 0; s < 6; ++s) {
            values[s].resize(static_cast<size_t>(count));
            for (qsizetype i = 0; i < count; ++i)
                values[s][static_cast<size_t>(i)] =
                    (s < 3 ? 25.0 : 60.0) + s + static_cast<double>((i * (s + 3)) % 97) / 10.0;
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
    ChartDataArray array() const
    {
        ChartDataArray data;
        for (const auto& series : values)
            data.addArray(series);
        data.addArray(labels);
        return data;
    }
    std::array<std::vector<double>, 6> values;
    LabelList labels;
};

void benchChart()
{
    const qsizetype count = benchRecordCount();
    const SyntheticRecords records(count);

    QcpChartView chart(nullptr, nullptr);
    for (int s = 3; s < 6; ++s)
        chart.setSeriesAxis(s, 1);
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

    const auto repaint = [plot] { plot->replot(QCustomPlot::rpImmediateRefresh); };
    reportFigure(QStringLiteral("chart full-view repaint"), medianMilliseconds(10, repaint),
                 QStringLiteral("ms"));
    chart.setView3D(false);
    reportFigure(QStringLiteral("chart full-view repaint, 3D off"),
                 medianMilliseconds(10, repaint), QStringLiteral("ms"));
    chart.setView3D(true);
    chart.setAxisMin(ChartView::AxisX, static_cast<double>(count) * 0.4);
    chart.setAxisMax(ChartView::AxisX, static_cast<double>(count) * 0.4 + 500.0);
    reportFigure(QStringLiteral("chart zoomed repaint (500 points)"),
                 medianMilliseconds(10, repaint), QStringLiteral("ms"));

    reportFigure(QStringLiteral("chart memory"), static_cast<double>(growth) / count,
                 QStringLiteral("bytes/point"));
    reportFigure(QStringLiteral("chart memory held"),
                 static_cast<double>(chart.memoryUsed()) / count, QStringLiteral("bytes/point"));
}

const BenchGroup group("chart", benchChart);

} // namespace
