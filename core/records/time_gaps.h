#pragma once

#include "records/stamp_span.h"

#include <span>
#include <vector>

// When the time between two neighbouring records counts as a gap in the
// recording: longer than `factor` times the file's usual step and at least
// `minimumSeconds`.
struct GapRule {
    double factor = 3.0;
    qint64 minimumSeconds = 120;
};

// A break in time after record `before`, up to the next record with a time:
// a gap in the recording, or a step back (the recorder's clock was set back).
struct TimeGap {
    qsizetype before = 0;
    // The time missing: the step less the usual step. For a step back the
    // step itself, negative.
    qint64 seconds = 0;
    bool isStepBack() const { return seconds < 0; }
    friend bool operator==(const TimeGap&, const TimeGap&) = default;
};

// The usual step between neighbouring records with times (records without
// a time passed over): the median of the forward steps; 0 when there is none.
qint64 usualStep(StampSpan stamps);

// Every gap and every step back between neighbouring records with times,
// in record order.
std::vector<TimeGap> findTimeGaps(StampSpan stamps, const GapRule& rule = {});

// Appends to `gaps` those of the steps that end at record `from` or later,
// measured against the usual step `usual`: records added at the end are
// looked at alone, against the step of the records before them.
void appendTimeGaps(StampSpan stamps, size_t from, qint64 usual, const GapRule& rule,
                    std::vector<TimeGap>& gaps);

// How many gaps (steps back not counted) and steps back lie between the
// records first and last, and the gaps' missing seconds in all.
struct GapTotals {
    qsizetype gaps = 0;
    qsizetype stepsBack = 0;
    qint64 seconds = 0;
};
GapTotals gapTotals(std::span<const TimeGap> gaps, qsizetype first, qsizetype last);
