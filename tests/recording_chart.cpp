/*
 * Answers the chart's getters from what its setters stored. Binding data or asking for placeholder
 * points replaces the point count, the labels and the value arrays together, and values, labels
 * and statistics are read from these. Many calls also append one text line to calls; series names,
 * axes, titles and menu entries are kept without one.
 */
#include "recording_chart.h"

#include "test_support.h"

#include <algorithm>
#include <cmath>

RecordingChart::RecordingChart(QWidget* parent) : ChartView(parent), widget_(new QWidget(parent)) {}

void RecordingChart::showPlaceholderPoints(int count, double value)
{
    points_ = count;
    // With no arrays left, value() gives 0.0 for every point; the placeholder value survives only
    // in the recorded line.
    boundValues.clear();
    labels_.reset();
    calls.append(QStringLiteral("placeholder %1 %2").arg(count).arg(value));
}

double RecordingChart::value(int series, int point) const
{
    // The sign is tested before the cast, as -1 would become a huge size_t. Each series is held to
    // its own length.
    if (series < 0 || size_t(series) >= boundValues.size() || point < 0 ||
        size_t(point) >= boundValues[size_t(series)].size())
        return 0.0;
    return boundValues[size_t(series)][size_t(point)];
}

SeriesStatistics RecordingChart::seriesStatistics(int series, qsizetype from, qsizetype to) const
{
    SeriesStatistics statistics;
    // Clips the half-open range to the points held: with three points, from -2 to 100 covers 0, 1
    // and 2. A point past the end of a shorter array counts as 0.0.
    for (qsizetype i = std::max<qsizetype>(from, 0); i < std::min<qsizetype>(to, points_); ++i) {
        const double v = value(series, int(i));
        if (!std::isnan(v))
            statistics.add({1, v, v, v});
    }
    return statistics;
}

QString RecordingChart::axisLabel(int point) const
{
    return labels_ && point >= 0 && point < labels_->size() ? labels_->at(point) : QString();
}

void RecordingChart::setSeriesColor(int series, Colour colour)
{
    // The series must lie within 0 to SeriesCount - 1. The line holds the colour in decimal: 0xFF
    // for series 2 gives "colour 2 255".
    colours_[size_t(series)] = colour;
    calls.append(QStringLiteral("colour %1 %2").arg(series).arg(colour));
}

void RecordingChart::setSeriesName(int series, const QString& name)
{
    names_[size_t(series)] = name;
}

void RecordingChart::setSeriesAxis(int series, Axis axis)
{
    axes_[size_t(series)] = axis;
}

void RecordingChart::setSeriesVisible(int series, bool visible)
{
    visible_[size_t(series)] = visible;
    calls.append(QStringLiteral("visible %1 %2").arg(series).arg(int(visible)));
}

void RecordingChart::setYRange(Axis side, double min, double max)
{
    limits_[size_t(side)] = {min, max};
    calls.append(QStringLiteral("y range %1 %2 %3").arg(int(side)).arg(min).arg(max));
}

void RecordingChart::setXRange(double first, double last)
{
    limits_[size_t(Axis::X)] = {first, last};
    calls.append(QStringLiteral("x range %1 %2").arg(first).arg(last));
}

void RecordingChart::setTimeAxis(bool on)
{
    timeAxis_ = on;
    calls.append(QStringLiteral("time axis %1").arg(int(on)));
}

void RecordingChart::setAutoScaleY(bool on)
{
    // Only recorded: the limits stay as the last setYRange() left them.
    calls.append(QStringLiteral("auto scale %1").arg(int(on)));
}

QString RecordingChart::chartTitle(TitlePosition position) const
{
    return titles_[size_t(position)];
}

void RecordingChart::setChartTitle(TitlePosition position, const QString& text)
{
    titles_[size_t(position)] = text;
}

void RecordingChart::bindDataArray(const ChartDataArray& data)
{
    boundValues = data.valueArrays();
    labels_ = data.labels() ? std::optional(*data.labels()) : std::nullopt;
    // The count comes from the labels alone: data without labels has 0 points here, though value()
    // still reads its arrays.
    points_ = labels_ ? int(labels_->size()) : 0;
    calls.append(QStringLiteral("bind %1").arg(points_));
}

void RecordingChart::bindGrownData(const ChartDataArray& data)
{
    bindDataArray(data);
    // bindDataArray() has just appended its "bind" line, so last() exists; overwriting it keeps
    // one line per call, e.g. "grown 5".
    calls.last() = QStringLiteral("grown %1").arg(points_);
}

void RecordingChart::setDepthView(bool on)
{
    depthView_ = on;
    calls.append(QStringLiteral("depth view %1").arg(int(on)));
}

PrintOutcome RecordingChart::printPage(const PrintRequest& request)
{
    const PrintMarginsInch& margins = request.margins;
    calls.append(QStringLiteral("print %1 %2 %3 %4")
                     .arg(margins.top)
                     .arg(margins.bottom)
                     .arg(margins.left)
                     .arg(margins.right));
    return PrintOutcome::Printed;
}

bool RecordingChart::saveSvg(const QString& fileName, const QString& footer)
{
    // No file is written; a test finds the name and the footer in this line.
    calls.append(QStringLiteral("save svg ") + fileName + QStringLiteral(" | ") + footer);
    return true;
}

bool RecordingChart::savePdf(const QString& fileName, const QString& footer)
{
    calls.append(QStringLiteral("save pdf ") + fileName + QStringLiteral(" | ") + footer);
    return true;
}

void RecordingChart::resetZoom()
{
    calls.append(QStringLiteral("reset zoom"));
}

void RecordingChart::setToleranceBand(Quantity quantity, const std::optional<ToleranceBand>& band)
{
    bands_[size_t(quantity)] = band;
    calls.append(QStringLiteral("band %1 %2")
                     .arg(int(quantity))
                     .arg(band ? bandText(*band) : QStringLiteral("none")));
}

void RecordingChart::setCursorPoint(Cursor cursor, int point)
{
    cursors_[size_t(cursor)] = point;
    calls.append(QStringLiteral("cursor %1 %2").arg(int(cursor)).arg(point));
}

void RecordingChart::addMenuEntry(const QString& text, std::function<void()> action,
                                  std::function<bool()> checked)
{
    menuEntries.push_back({text, std::move(action), std::move(checked)});
}

void recordChartsInto(TestContext& t, RecordingChart*& chart)
{
    // The caller's pointer is captured by reference, so it must outlive makeChart; each chart made
    // overwrites it.
    t.context.makeChart = [&chart](QWidget* parent) {
        chart = new RecordingChart(parent);
        return chart;
    };
}
