#pragma once

#include "records/stamp_span.h"

#include <QString>
#include <span>
#include <vector>

// A tick of the X axis at a point with a time: the point's time, and on
// the first tick of each day (and the first in view) its date as well.
struct TimeTick {
    qint64 point = 0;
    bool withDate = false;
    friend bool operator==(const TimeTick&, const TimeTick&) = default;
};

// The ticks chosen for a view, and the round step in seconds they mark.
struct TimeTicks {
    qint64 step = 0; // 0: no times to tick by
    std::vector<TimeTick> ticks;
};

// The round steps ticks of times are put at, in seconds, smallest first:
// 1, 2, 5, 10, 15, 30 s and min; 1, 2, 3, 6, 12 h; 1, 2, 7, 14, 28 days.
std::span<const qint64> roundTimeSteps();

// Chooses ticks for the visible index range [low, high] of points with
// time stamps `stamps` (kNoTime where a point has none), drawn over
// `axisPixels`, for labels `labelPixels` wide that keep `gapPixels` apart.
// The step is the smallest round step whose labels, at the usual step
// between the points in view, leave room for each other; a tick goes on
// the first point at or past each multiple of the step (times count from
// 1970/01/01 00:00:00, so steps of up to a day start at midnight). Ticks
// that would still crowd the one before (after a gap, where time leaps)
// are left out. No ticks and step 0 when the points in view have no two
// times to tell the usual step by.
TimeTicks chooseTimeTicks(StampSpan stamps, double low, double high, double axisPixels,
                          double labelPixels, double gapPixels);

// A tick of a time axis: its time, and on the first tick of each day (and
// the first in view) its date as well.
struct TimeAxisTick {
    TimeStamp at = 0;
    bool withDate = false;
    friend bool operator==(const TimeAxisTick&, const TimeAxisTick&) = default;
};
struct TimeAxisTicks {
    qint64 step = 0; // 0: no range to tick
    std::vector<TimeAxisTick> ticks;
};

// Chooses ticks for a time axis showing the seconds `low` to `high` over
// `axisPixels`, for labels `labelPixels` wide that keep `gapPixels` apart:
// at each multiple of the smallest round step whose labels leave room for
// each other (beyond the largest, of a multiple of it), so that no two
// labels ever overlap.
TimeAxisTicks chooseTimeAxisTicks(double low, double high, double axisPixels, double labelPixels,
                                  double gapPixels);

// The label of a tick at `stamp`: the time (with seconds when the step is
// under a minute), and on a second line the date "yyyy/MM/dd" when asked.
QString timeTickText(TimeStamp stamp, qint64 step, bool withDate);
