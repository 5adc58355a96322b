#include "chart/time_ticks.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;
constexpr std::array<qint64, 24> kRoundSteps{
    1,        2,           5,           10,           15,           30,
    kMinute,  2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
    kHour,    2 * kHour,   3 * kHour,   6 * kHour,    12 * kHour,   kDay,
    2 * kDay, 7 * kDay,    14 * kDay,   28 * kDay,    56 * kDay,    112 * kDay};

// Pairs of neighbouring points sampled across the view to tell its usual step.
constexpr qsizetype kStepSamples = 64;

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The median of the forward steps between neighbours sampled over
// [first, last]; 0 when there is none.
qint64 usualStepInView(StampSpan stamps, qsizetype first, qsizetype last)
{
    std::vector<qint64> steps;
    const qsizetype pairs = last - first;
    for (qsizetype k = 0; k < std::min(pairs, kStepSamples); ++k) {
        const qsizetype i = first + (pairs - 1) * k / std::max<qsizetype>(kStepSamples - 1, 1);
        const TimeStamp a = stamps[static_cast<size_t>(i)];
        const TimeStamp b = stamps[static_cast<size_t>(i + 1)];
        if (a != kNoTime && b != kNoTime && b > a)
            steps.push_back(b - a);
    }
    if (steps.empty())
        return 0;
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

// The first point in (from, to] whose time is `target` or later, where the
// times rise from before `target` at `from` to `target` or later at `to`;
// points without a time take that of the nearest one before them.
qsizetype firstAtOrPast(StampSpan stamps, qsizetype from, qsizetype to, TimeStamp target)
{
    const auto reached = [&](qsizetype i) {
        while (i > from && stamps[static_cast<size_t>(i)] == kNoTime)
            --i;
        return i > from && stamps[static_cast<size_t>(i)] >= target;
    };
    qsizetype low = from + 1;
    qsizetype high = to;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (reached(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

std::span<const qint64> roundTimeSteps()
{
    return kRoundSteps;
}

TimeTicks chooseTimeTicks(StampSpan stamps, double low, double high, double axisPixels,
                          double labelPixels, double gapPixels)
{
    const auto count = static_cast<qsizetype>(stamps.size());
    if (count == 0 || !(axisPixels > 0) || !std::isfinite(low) || !std::isfinite(high) ||
        !(high > low))
        return {};
    const auto first = static_cast<qsizetype>(std::max(std::ceil(low), 0.0));
    const auto last =
        static_cast<qsizetype>(std::min(std::floor(high), static_cast<double>(count - 1)));
    if (last <= first)
        return {};
    const qint64 usual = usualStepInView(stamps, first, last);
    if (usual == 0)
        return {};

    const double pixelsPerPoint = axisPixels / (high - low);
    const double spacing = std::max(labelPixels, 0.0) + std::max(gapPixels, 0.0);
    const double secondsPerLabel = spacing / pixelsPerPoint * static_cast<double>(usual);
    const auto round =
        std::find_if(kRoundSteps.begin(), kRoundSteps.end(), [secondsPerLabel](qint64 s) {
            return static_cast<double>(s) >= secondsPerLabel;
        });
    TimeTicks result;
    result.step = round == kRoundSteps.end() ? kRoundSteps.back() : *round;
    const qint64 step = result.step;

    // Points sampled about a pixel apart: a multiple of the step passed
    // between two samples is looked for between them.
    std::vector<qsizetype> candidates;
    const qsizetype samples =
        std::min<qsizetype>(last - first, static_cast<qsizetype>(axisPixels) + 1);
    qsizetype before = -1; // the last sample with a time
    for (qsizetype k = 0; k <= samples; ++k) {
        const qsizetype i = first + (last - first) * k / samples;
        const TimeStamp t = stamps[static_cast<size_t>(i)];
        if (t == kNoTime)
            continue;
        if (before < 0) {
            if (floorDiv(t, step) * step == t)
                candidates.push_back(i);
        } else {
            const TimeStamp previous = stamps[static_cast<size_t>(before)];
            if (floorDiv(t, step) > floorDiv(previous, step))
                candidates.push_back(
                    firstAtOrPast(stamps, before, i, (floorDiv(previous, step) + 1) * step));
        }
        before = i;
    }

    // Each label keeps clear of the one before; the date comes with the
    // first tick and wherever the day changes.
    double lastPixel = -std::numeric_limits<double>::infinity();
    qint64 lastDay = 0;
    for (const qsizetype point : candidates) {
        const double pixel = static_cast<double>(point) * pixelsPerPoint;
        if (pixel - lastPixel < spacing)
            continue;
        const qint64 day = floorDiv(stamps[static_cast<size_t>(point)], kDay);
        result.ticks.push_back({point, result.ticks.empty() || day != lastDay});
        lastPixel = pixel;
        lastDay = day;
    }
    return result;
}

TimeAxisTicks chooseTimeAxisTicks(double low, double high, double axisPixels, double labelPixels,
                                  double gapPixels)
{
    if (!(axisPixels > 0) || !std::isfinite(low) || !std::isfinite(high) || !(high > low))
        return {};
    const double spacing = std::max(labelPixels, 0.0) + std::max(gapPixels, 0.0);
    const double secondsPerLabel = spacing * (high - low) / axisPixels;
    const auto round =
        std::find_if(kRoundSteps.begin(), kRoundSteps.end(), [secondsPerLabel](qint64 s) {
            return static_cast<double>(s) >= secondsPerLabel;
        });
    TimeAxisTicks result;
    if (round != kRoundSteps.end()) {
        result.step = *round;
    } else {
        const double multiple =
            std::ceil(secondsPerLabel / static_cast<double>(kRoundSteps.back()));
        // A view of more than some million years has no date to write.
        if (!(multiple < 1e6))
            return {};
        result.step = static_cast<qint64>(multiple) * kRoundSteps.back();
    }
    const qint64 step = result.step;
    // Views beyond the years a date is written for have no ticks.
    constexpr double kFarthest = 1e14;
    if (std::abs(low) > kFarthest || std::abs(high) > kFarthest)
        return {};
    const qint64 first = floorDiv(static_cast<qint64>(std::ceil(low)) + step - 1, step);
    const qint64 last = floorDiv(static_cast<qint64>(std::floor(high)), step);
    qint64 lastDay = 0;
    for (qint64 k = first; k <= last; ++k) {
        const TimeStamp at = k * step;
        const qint64 day = floorDiv(at, kDay);
        result.ticks.push_back({at, result.ticks.empty() || day != lastDay});
        lastDay = day;
    }
    return result;
}

QString timeTickText(TimeStamp stamp, qint64 step, bool withDate)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(stamp, QTimeZone::utc());
    QString text =
        time.toString(step < kMinute ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    if (withDate)
        text += QLatin1Char('\n') + time.toString(QStringLiteral("yyyy/MM/dd"));
    return text;
}
