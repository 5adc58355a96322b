#include "chart/label_thinning.h"

#include "chart/time_ticks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Beyond this many indices per label the axis is zoomed out past any data
// this chart can hold.
constexpr double kLargestStep = 1e15;

// A round step may leave up to this many times the room a label needs;
// beyond it the labels would be too sparse, and the smallest step serves.
constexpr qint64 kRoundStepRoom = 4;

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

// Days from 1970-01-01 of a proleptic Gregorian date.
qint64 daysFromCivil(qint64 year, qint64 month, qint64 day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The step in seconds between the labels of points first..last when they
// are times at one regular step (checked at the ends and in the middle).
std::optional<qint64> regularTimeStep(qint64 first, qint64 last,
                                      const std::function<QString(qint64)>& labelAt)
{
    if (last <= first)
        return std::nullopt;
    const qint64 t0 = labelSeconds(labelAt(first));
    const qint64 t1 = labelSeconds(labelAt(first + 1));
    if (t0 < 0 || t1 <= t0)
        return std::nullopt;
    const qint64 step = t1 - t0;
    for (const qint64 point : {first + (last - first) / 2, last}) {
        if (labelSeconds(labelAt(point)) != t0 + step * (point - first))
            return std::nullopt;
    }
    return step;
}

} // namespace

qint64 labelSeconds(const QString& label)
{
    std::array<qint64, 6> fields{};
    int count = 0;
    bool inNumber = false;
    for (const QChar c : label) {
        if (c.isDigit() && c.unicode() < 128) {
            if (!inNumber) {
                if (count == 6)
                    return -1;
                ++count;
                inNumber = true;
            }
            qint64& field = fields[static_cast<size_t>(count - 1)];
            field = field * 10 + (c.unicode() - '0');
            if (field > 99999)
                return -1;
        } else {
            inNumber = false;
        }
    }
    const auto [year, month, day, hour, minute, second] = fields;
    if (count < 5 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60 || year < 1970)
        return -1;
    return daysFromCivil(year, month, day) * kDay + hour * kHour + minute * kMinute + second;
}

std::vector<qint64> chooseLabelledPoints(double low, double high, qint64 pointCount,
                                         double axisPixels, double labelPixels, double gapPixels,
                                         const std::function<QString(qint64)>& labelAt)
{
    if (pointCount <= 0 || !(axisPixels > 0) || !std::isfinite(axisPixels) || !std::isfinite(low) ||
        !std::isfinite(high) || !(high > low))
        return {};
    // At least a pixel per label, so that empty labels never put a tick on
    // each of a million points.
    const double spacing = std::max(std::max(labelPixels, 0.0) + std::max(gapPixels, 0.0), 1.0);
    const double indicesPerLabel = std::max(std::ceil(spacing * (high - low) / axisPixels), 1.0);
    if (!(indicesPerLabel < kLargestStep))
        return {};
    const auto least = static_cast<qint64>(indicesPerLabel);

    const double firstVisible = std::max(std::ceil(low), 0.0);
    const double lastVisible = std::min(std::floor(high), static_cast<double>(pointCount - 1));
    if (lastVisible < firstVisible)
        return {};
    const auto from = static_cast<qint64>(firstVisible);
    const auto to = static_cast<qint64>(lastVisible);

    // The labelled points are first + k * step for whole k.
    qint64 step = least;
    qint64 anchor = 0;
    if (const auto seconds = regularTimeStep(from, to, labelAt)) {
        const qint64 t0 = labelSeconds(labelAt(from));
        for (const qint64 round : roundTimeSteps()) {
            const qint64 toRound = ((round - t0 % round) % round);
            if (round % *seconds == 0 && round / *seconds >= least && toRound % *seconds == 0 &&
                round / *seconds <= kRoundStepRoom * least) {
                step = round / *seconds;
                anchor = from + toRound / *seconds;
                break;
            }
        }
    }

    std::vector<qint64> points;
    if (from == 0)
        points.push_back(0);
    const qint64 offset = ((from - anchor) % step + step) % step;
    for (qint64 point = offset == 0 ? from : from + step - offset; point <= to; point += step) {
        if (points.empty() || point - points.back() >= least)
            points.push_back(point);
    }
    const qint64 last = pointCount - 1;
    if (to == last && (points.empty() || last - points.back() >= least))
        points.push_back(last);
    return points;
}
