#include "chart/view_statistics.h"

#include "chart/chart_view.h"
#include "records/text_number.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

namespace {

// Values are read through the chart a block at a time, so that the
// statistics run over plain arrays whatever the chart keeps inside.
constexpr qsizetype kBlock = 16384;

// How long the time labels of the first and last record lie apart, when
// both are dates with times; empty otherwise.
QString spanBetween(const QString& from, const QString& to)
{
    const QString format = QStringLiteral("yyyy/MM/dd HH:mm:ss");
    const QDateTime start = QDateTime::fromString(from, format);
    const QDateTime end = QDateTime::fromString(to, format);
    if (!start.isValid() || !end.isValid())
        return {};
    const qint64 seconds = start.secsTo(end);
    const qint64 magnitude = std::abs(seconds);
    QString text = seconds < 0 ? QStringLiteral("-") : QString();
    if (magnitude >= 86400)
        text += QStringLiteral("%1 d ").arg(magnitude / 86400);
    text += QStringLiteral("%1:%2:%3")
                .arg(magnitude % 86400 / 3600, 2, 10, QLatin1Char('0'))
                .arg(magnitude % 3600 / 60, 2, 10, QLatin1Char('0'))
                .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

double SeriesStatistics::mean() const
{
    return count > 0 ? sum / static_cast<double>(count) : std::numeric_limits<double>::quiet_NaN();
}

void SeriesStatistics::add(const SeriesStatistics& other)
{
    count += other.count;
    min = std::min(min, other.min);
    max = std::max(max, other.max);
    sum += other.sum;
}

SeriesStatistics StatisticsOf(std::span<const double> values)
{
    // Four lanes side by side, without branches (a NaN fails every
    // comparison and adds nothing), so that the compiler works on two or
    // more values at once and no addition waits on the one before.
    constexpr size_t kLanes = 4;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double count[kLanes] = {};
    double sum[kLanes] = {};
    double min[kLanes] = {kInfinity, kInfinity, kInfinity, kInfinity};
    double max[kLanes] = {-kInfinity, -kInfinity, -kInfinity, -kInfinity};
    const size_t whole = values.size() / kLanes * kLanes;
    const double* v = values.data();
    for (size_t i = 0; i < whole; i += kLanes) {
        for (size_t lane = 0; lane < kLanes; ++lane) {
            const double x = v[i + lane];
            const bool number = x == x;
            count[lane] += number ? 1.0 : 0.0;
            sum[lane] += number ? x : 0.0;
            min[lane] = x < min[lane] ? x : min[lane];
            max[lane] = x > max[lane] ? x : max[lane];
        }
    }
    SeriesStatistics result;
    for (size_t lane = 0; lane < kLanes; ++lane) {
        result.add({static_cast<qsizetype>(count[lane]), min[lane], max[lane], sum[lane]});
    }
    for (size_t i = whole; i < values.size(); ++i) {
        if (v[i] == v[i])
            result.add({1, v[i], v[i], v[i]});
    }
    return result;
}

ViewStatistics StatisticsInView(const ChartView& chart)
{
    ViewStatistics result;
    const qsizetype count = chart.pointCount();
    const double low = std::ceil(chart.axisMin(ChartView::Axis::X));
    const double high = std::floor(chart.axisMax(ChartView::Axis::X));
    result.first = static_cast<qsizetype>(std::clamp(low, 0.0, static_cast<double>(count)));
    result.last = static_cast<qsizetype>(std::clamp(high, -1.0, static_cast<double>(count - 1)));

    const auto statisticsOfSeries = [&chart, &result](int series) {
        std::vector<double> block;
        SeriesStatistics total;
        for (qsizetype from = result.first; from <= result.last; from += kBlock) {
            block.resize(static_cast<size_t>(std::min(kBlock, result.last + 1 - from)));
            chart.copyValues(series, from, block);
            total.add(StatisticsOf(block));
        }
        return total;
    };
    // The chart's values are only read, so the series are summed side by
    // side: a view of millions of records takes a fraction of the time.
    std::array<std::future<SeriesStatistics>, SeriesCount> pending;
    for (int s = 0; s < SeriesCount; ++s) {
        if (chart.seriesVisible(s))
            pending[static_cast<size_t>(s)] = std::async(std::launch::async, statisticsOfSeries, s);
    }
    for (int s = 0; s < SeriesCount; ++s) {
        if (pending[static_cast<size_t>(s)].valid())
            result.series[static_cast<size_t>(s)] = pending[static_cast<size_t>(s)].get();
    }
    return result;
}

QString SeriesUnit(const ChartView& chart, int series)
{
    return chart.seriesAxis(series) == ChartView::Axis::Right ? QStringLiteral("%")
                                                              : QStringLiteral("°C");
}

QString ViewStatisticsText(const ChartView& chart, const ViewStatistics& statistics)
{
    if (statistics.last < statistics.first)
        return {};
    const QString from = chart.axisLabel(static_cast<int>(statistics.first));
    const QString to = chart.axisLabel(static_cast<int>(statistics.last));
    QString text = QStringLiteral("%1 – %2").arg(from, to);
    if (const QString span = spanBetween(from, to); !span.isEmpty())
        text += QStringLiteral(" (%1)").arg(span);
    text += QStringLiteral(", %1 筆\n").arg(statistics.last - statistics.first + 1);
    text += QStringLiteral("\t最小\t最大\t平均\n");
    const auto number = [](double v) {
        return std::isfinite(v) ? NumberToText(std::round(v * 1000.0) / 1000.0)
                                : QStringLiteral("-");
    };
    for (int s = 0; s < SeriesCount; ++s) {
        const auto& series = statistics.series[static_cast<size_t>(s)];
        if (!series)
            continue;
        const QString unit = SeriesUnit(chart, s);
        text += QStringLiteral("%1 (%2)\t%3\t%4\t%5\n")
                    .arg(chart.seriesName(s), unit, number(series->min), number(series->max),
                         number(series->mean()));
    }
    return text;
}
