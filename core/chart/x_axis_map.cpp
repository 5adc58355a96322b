/*
 * Places the points of a chart along X, by index or by time stamp, and finds the points at or
 * between given X values. Placing fills the runs, the lowest and highest X and the usual step; the
 * queries then rely on X never falling within a run and search each run by itself. Extending adds
 * to the same state, so the stamps placed earlier must not have changed.
 */
#include "chart/x_axis_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNotPlaced = std::numeric_limits<double>::quiet_NaN();

// Neighbouring pairs sampled across the points to tell their usual step:
// enough for a median, and a cost that does not grow with the points.
constexpr qsizetype kStepSamples = 255;

// The last point of the run through point `i`, which has a time: the
// point before the first that has none or whose time falls. Whole blocks
// are looked at first, as a check the compiler does several at a time:
// this runs over every record of a file each time one is shown.
qsizetype runEnd(StampSpan stamps, qsizetype i)
{
    constexpr qsizetype kBlock = 64;
    const auto count = static_cast<qsizetype>(stamps.size());
    // Reads the stamp after `at`, so at + 1 must be a valid index. The single & evaluates both
    // tests without a branch, and equal times continue the run.
    const auto continues = [&stamps](qsizetype at) {
        const TimeStamp next = stamps[static_cast<size_t>(at + 1)];
        return (next != kNoTime) & (next >= stamps[static_cast<size_t>(at)]);
    };
    for (; i + kBlock < count; i += kBlock) {
        bool rising = true;
        for (qsizetype k = 0; k < kBlock; ++k)
            rising &= continues(i + k);
        // Leaves i at the start of the block that breaks the run; the loop below finds the exact
        // point.
        if (!rising)
            break;
    }
    while (i + 1 < count && continues(i))
        ++i;
    return i;
}

} // namespace

PointsInView pointsInView(double low, double high, qsizetype count)
{
    // The differing clamps make an empty view come out as last below first: with 5 points, limits
    // 7 to 9 give 5..4, and limits 2.3 to 2.8 give 3..2.
    const auto points = static_cast<double>(count);
    return {static_cast<qsizetype>(std::clamp(std::ceil(low), 0.0, points)),
            static_cast<qsizetype>(std::clamp(std::floor(high), -1.0, points - 1.0))};
}

void XAxisMap::placeByIndex(qsizetype count)
{
    byTime_ = false;
    count_ = std::max<qsizetype>(count, 0);
    stamps_ = {};
    runs_.clear();
    if (count_ > 0)
        runs_.push_back({0, count_ - 1});
    lowest_ = 0.0;
    highest_ = static_cast<double>(count_ - 1);
    usualStep_ = 1.0;
}

bool XAxisMap::placeByTime(StampSpan stamps)
{
    // Clears the runs of an earlier placing, to which addRuns would otherwise append. The
    // infinities set below let the first time found become both lowest and highest.
    placeByIndex(0);
    stamps_ = stamps;
    lowest_ = std::numeric_limits<double>::infinity();
    highest_ = -lowest_;
    addRuns(0);
    // Fails both with no time at all, when the infinities are still there, and with a single
    // distinct time.
    if (!(highest_ > lowest_)) {
        placeByIndex(static_cast<qsizetype>(stamps.size()));
        return false;
    }
    byTime_ = true;
    return true;
}

bool XAxisMap::extendByTime(StampSpan stamps)
{
    // Points that fell back to index are placed afresh, as the added ones may bring the second
    // time that was lacking.
    if (!byTime_ || static_cast<qsizetype>(stamps.size()) < count_)
        return placeByTime(stamps);
    stamps_ = stamps;
    // The old count is passed by value, since addRuns sets count_ to the new one before it starts.
    addRuns(count_);
    return true;
}

void XAxisMap::addRuns(qsizetype from)
{
    count_ = static_cast<qsizetype>(stamps_.size());
    for (qsizetype i = from; i < count_; ++i) {
        if (stamps_[static_cast<size_t>(i)] == kNoTime)
            continue;
        const qsizetype first = i;
        i = runEnd(stamps_, i);
        // Joins only where added points continue the last run of an earlier call: after run 0..9,
        // a point 10 that is no earlier extends it. Within one call runEnd has already gone as far
        // as it can.
        if (!runs_.empty() && runs_.back().last == first - 1 &&
            stamps_[static_cast<size_t>(first)] >= stamps_[static_cast<size_t>(first - 1)])
            runs_.back().last = i;
        else
            runs_.push_back({first, i});
        // Times never fall within a run: its first is its lowest, its last its highest.
        lowest_ = std::min(lowest_, static_cast<double>(stamps_[static_cast<size_t>(first)]));
        highest_ = std::max(highest_, static_cast<double>(stamps_[static_cast<size_t>(i)]));
    }

    std::vector<TimeStamp> steps;
    const qsizetype pairs = count_ - 1;
    const qsizetype samples = std::min(pairs, kStepSamples);
    for (qsizetype k = 0; k < samples; ++k) {
        // Spreads the samples from the first pair to the last: 1001 points have 1000 pairs, and
        // sample 254 of 0..254 is pair 999. The max avoids a division by zero with a single pair.
        const qsizetype i = (pairs - 1) * k / std::max<qsizetype>(samples - 1, 1);
        const TimeStamp a = stamps_[static_cast<size_t>(i)];
        const TimeStamp b = stamps_[static_cast<size_t>(i + 1)];
        if (a != kNoTime && b != kNoTime && b > a)
            steps.push_back(b - a);
    }
    usualStep_ = 1.0;
    if (!steps.empty()) {
        // A median, so that a few long gaps do not count: steps of 10, 10, 3600, 10 and 10 s give
        // 10.
        const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
        std::nth_element(steps.begin(), middle, steps.end());
        usualStep_ = static_cast<double>(*middle);
    }
}

double XAxisMap::x(qsizetype point) const
{
    if (point < 0 || point >= count_)
        return kNotPlaced;
    if (!byTime_)
        return static_cast<double>(point);
    const TimeStamp t = stamps_[static_cast<size_t>(point)];
    return t == kNoTime ? kNotPlaced : static_cast<double>(t);
}

qsizetype XAxisMap::firstFrom(const Run& run, double at) const
{
    if (!byTime_)
        return static_cast<qsizetype>(std::clamp(std::ceil(at), static_cast<double>(run.first),
                                                 static_cast<double>(run.last + 1)));
    // Points before `low` are earlier than `at`, those from `high` on are not. For times 10, 20,
    // 20, 30 and `at` 20 this ends at index 1, while lastUpTo ends at 2.
    qsizetype low = run.first;
    qsizetype high = run.last + 1;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (static_cast<double>(stamps_[static_cast<size_t>(middle)]) < at)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

qsizetype XAxisMap::lastUpTo(const Run& run, double at) const
{
    if (!byTime_)
        return static_cast<qsizetype>(std::clamp(std::floor(at), static_cast<double>(run.first - 1),
                                                 static_cast<double>(run.last)));
    qsizetype low = run.first;
    qsizetype high = run.last + 1;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (static_cast<double>(stamps_[static_cast<size_t>(middle)]) <= at)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

PointsInView XAxisMap::pointsBetween(double low, double high) const
{
    if (!byTime_)
        return pointsInView(low, high, count_);
    PointsInView view{count_, -1};
    for (const Run& run : runs_) {
        const qsizetype first = firstFrom(run, low);
        const qsizetype last = lastUpTo(run, high);
        if (first > last)
            continue;
        // The range spans all runs, so it can hold points outside the limits: times 100, 200, 300,
        // 150, 250 between 140 and 260 give 1..4, with the 300 at index 2 among them.
        view.first = std::min(view.first, first);
        view.last = std::max(view.last, last);
    }
    if (view.last < view.first)
        return {0, -1};
    return view;
}

qsizetype XAxisMap::nearest(double at, qsizetype first, qsizetype last) const
{
    first = std::max<qsizetype>(first, 0);
    last = std::min(last, count_ - 1);
    if (last < first || !std::isfinite(at))
        return -1;
    qsizetype best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    const auto consider = [&](const Run& within, qsizetype point) {
        if (point < within.first || point > within.last)
            return;
        const double distance = std::abs(x(point) - at);
        if (distance < bestDistance || (distance == bestDistance && point < best)) {
            best = point;
            bestDistance = distance;
        }
    };
    for (const Run& run : runs_) {
        if (run.last < first || run.first > last)
            continue;
        const Run within{std::max(run.first, first), std::min(run.last, last)};
        // The nearest point of a run is the first at or after `at` or the one before it. For times
        // 10, 10, 30 and `at` 12, `after` is 2; the time before it is 10, whose first point 0
        // wins. `after` may lie past the run, which consider turns down.
        const qsizetype after = firstFrom(within, at);
        consider(within, after);
        // Of several points at one time the first.
        if (after > within.first)
            consider(within, firstFrom(within, x(after - 1)));
    }
    return best;
}

qsizetype XAxisMap::nextPlaced(qsizetype point) const
{
    // Finds the first run that ends after `point`. With runs 0..4 and 7..9, point 2 gives 3, point
    // 4 gives 7 and point 9 gives -1.
    const auto run = std::upper_bound(runs_.begin(), runs_.end(), point,
                                      [](qsizetype at, const Run& r) { return at < r.last; });
    if (run == runs_.end())
        return -1;
    return std::max(run->first, point + 1);
}
