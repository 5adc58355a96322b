#pragma once

#include "records/stamp_span.h"

#include <span>
#include <vector>

// The points first..last that a chart shows between its X limits; last
// lies below first when none is.
struct PointsInView {
    qsizetype first = 0;
    qsizetype last = -1;
};

// Where the points of a chart lie along its X axis. By default point i
// lies at X = i. On a time axis each point lies at its time stamp, in
// seconds, so that the time between records shows as distance:
// - a point without a time is not placed (its X is NaN) and is not drawn;
// - where the time steps back (the recorder's clock was set back) the
//   points after the step lie at their own times, over those before.
// The placed points come as runs, each in file order and never falling in
// X, so that the points at an X are found by binary search; a run ends at
// each step back and before each point without a time.
class XAxisMap {
public:
    struct Run {
        qsizetype first = 0;
        qsizetype last = -1;
    };

    // Points 0..count-1 at X = index.
    void placeByIndex(qsizetype count);
    // Points at the times `stamps` (kNoTime: none), which must outlive the
    // map. With fewer than two different times there is no time to place
    // by, and the points are placed by index: false.
    bool placeByTime(StampSpan stamps);
    // Places by time again for `stamps` that continue those placed before
    // with more at their end, looking only at the points added.
    bool extendByTime(StampSpan stamps);

    bool byTime() const { return byTime_; }
    qsizetype count() const { return count_; }
    // The X of a point; NaN for one without a time or outside the points.
    double x(qsizetype point) const;
    const std::vector<Run>& runs() const { return runs_; }
    // The lowest and highest X of the points (0 and -1 with none).
    double lowest() const { return lowest_; }
    double highest() const { return highest_; }
    // The usual distance between neighbouring points in X: 1 by index, the
    // median step by time.
    double usualStep() const { return usualStep_; }

    // The first point of `run` at `at` or later (run.last + 1: none).
    qsizetype firstFrom(const Run& run, double at) const;
    // The last point of `run` at `at` or before (run.first - 1: none).
    qsizetype lastUpTo(const Run& run, double at) const;
    // The points that lie between X `low` and `high`: from the first to the
    // last of them in file order.
    PointsInView pointsBetween(double low, double high) const;
    // The placed point among first..last nearest to X `at` (of two equally
    // near, the first in file order); -1 for none.
    qsizetype nearest(double at, qsizetype first, qsizetype last) const;
    // The next placed point after `point` in file order; -1 for none.
    qsizetype nextPlaced(qsizetype point) const;

private:
    // Extends the runs over points from..count_-1.
    void addRuns(qsizetype from);

    bool byTime_ = false;
    qsizetype count_ = 0;
    StampSpan stamps_;
    std::vector<Run> runs_;
    double lowest_ = 0.0;
    double highest_ = -1.0;
    double usualStep_ = 1.0;
};

// The points a chart of `count` points, point i at X = i, shows between
// its X limits `low` and `high`.
PointsInView pointsInView(double low, double high, qsizetype count);
