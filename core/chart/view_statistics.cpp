/*
 * Sums up what a chart shows between its X limits and puts it into text. statisticsInView takes
 * the index range from the chart, then asks the same chart for the statistics of each visible
 * series and for its gaps. viewStatisticsText prints that result but goes back to the chart for
 * labels, names and axes, so the chart must still hold the same points by then. A last below first
 * marks an empty view in both.
 */
#include "chart/view_statistics.h"

#include "chart/chart_view.h"
#include "chart/gap_text.h"
#include "records/text_number.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

// How long the time labels of the first and last record lie apart, when
// both are dates with times; empty otherwise.
QString spanBetween(const QString& from, const QString& to)
{
    const QString format = QStringLiteral("yyyy/MM/dd HH:mm:ss");
    const QDateTime start = QDateTime::fromString(from, format);
    const QDateTime end = QDateTime::fromString(to, format);
    if (!start.isValid() || !end.isValid())
        return {};
    // Negative when the last label is earlier than the first. The sign is written apart so that
    // the divisions work on a magnitude: -90061 s gives "-1 天 01:01:01".
    const qint64 seconds = start.secsTo(end);
    const qint64 magnitude = std::abs(seconds);
    QString text = seconds < 0 ? QStringLiteral("-") : QString();
    if (magnitude >= 86400)
        text += QCoreApplication::translate("ViewStatistics", "%1 天 ").arg(magnitude / 86400);
    text += QStringLiteral("%1:%2:%3")
                .arg(magnitude % 86400 / 3600, 2, 10, QLatin1Char('0'))
                .arg(magnitude % 3600 / 60, 2, 10, QLatin1Char('0'))
                .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    return text;
}

// Whether any point from first to last carries a time label. Every record
// with a value does (its date and time fields, a blank between them); the
// blank chart's placeholder points (clearChart) carry none.
bool labelInView(const ChartView& chart, qsizetype first, qsizetype last)
{
    // Stops at the first label found, so a view that starts with a record costs one look. An empty
    // range runs no loop and counts as unlabelled.
    for (qsizetype point = first; point <= last; ++point) {
        if (!chart.axisLabel(static_cast<int>(point)).isEmpty())
            return true;
    }
    return false;
}

} // namespace

ViewStatistics statisticsInView(const ChartView& chart)
{
    ViewStatistics result;
    const PointsInView view = chart.shownPoints();
    result.first = view.first;
    result.last = view.last;
    // Setting last to first - 1 is what viewStatisticsText tests for; the series and gaps keep
    // their empty defaults.
    if (!labelInView(chart, result.first, result.last)) {
        result.last = result.first - 1;
        return result;
    }

    // A hidden series keeps an empty optional, and the text leaves its line out.
    for (int s = 0; s < SeriesCount; ++s) {
        if (chart.seriesVisible(s))
            result.series[static_cast<size_t>(s)] =
                chart.seriesStatistics(s, result.first, result.last + 1);
    }
    result.gaps = gapTotals(chart.timeGaps(), result.first, result.last);
    return result;
}

QString seriesUnit(const ChartView& chart, int series)
{
    // Tested before the axis, so that an MV is in percent whichever axis it is drawn on.
    if (series == TempMV || series == HumiMV)
        return QStringLiteral("%");
    return chart.seriesAxis(series) == ChartView::Axis::Right ? QStringLiteral("%")
                                                              : QStringLiteral("°C");
}

QString viewStatisticsText(const ChartView& chart, const ViewStatistics& statistics)
{
    if (statistics.last < statistics.first)
        return {};
    const QString from = chart.axisLabel(static_cast<int>(statistics.first));
    const QString to = chart.axisLabel(static_cast<int>(statistics.last));
    QString text = QStringLiteral("%1 – %2").arg(from, to);
    if (const QString span = spanBetween(from, to); !span.isEmpty())
        text += QStringLiteral(" (%1)").arg(span);
    text += QStringLiteral(", ") + QCoreApplication::translate("ViewStatistics", "%1 筆")
                                       .arg(statistics.last - statistics.first + 1);
    if (const QString gaps = gapTotalsText(statistics.gaps); !gaps.isEmpty())
        text += QStringLiteral("\n") + gaps;
    text += QStringLiteral("\n\t%1\t%2\t%3\n")
                .arg(QCoreApplication::translate("ViewStatistics", "最小"),
                     QCoreApplication::translate("ViewStatistics", "最大"),
                     QCoreApplication::translate("ViewStatistics", "平均"));
    // Rounds to three decimals, 21.23456 to 21.235; a value that is not finite shows as "-".
    const auto number = [](double v) {
        return std::isfinite(v) ? numberToText(std::round(v * 1000.0) / 1000.0)
                                : QStringLiteral("-");
    };
    for (int s = 0; s < SeriesCount; ++s) {
        const auto& series = statistics.series[static_cast<size_t>(s)];
        if (!series)
            continue;
        const QString unit = seriesUnit(chart, s);
        // One arg call with all the strings fills the places in a single pass, so a "%1" inside a
        // series name stays as it is.
        text += QStringLiteral("%1 (%2)\t%3\t%4\t%5\n")
                    .arg(chart.seriesName(s), unit, number(series->min), number(series->max),
                         number(series->mean()));
    }
    return text;
}
