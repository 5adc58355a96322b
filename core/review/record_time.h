#pragma once

#include "records/time_gaps.h"
#include "records/uncleared_allocator.h"

#include <span>
#include <vector>

// The time each record stands for, the accounting every review figure is
// made on: the time until the next record with a time, capped at the
// file's usual step, so that a one-record excursion lasts one step. What a
// step holds beyond the usual one (a gap in the recording most of all) is
// not assessed: it counts neither in band nor out. The last record stands
// for one usual step; a record without a time, or before a step back, for
// none.
using RecordSeconds = std::vector<qint64, UnclearedAllocator<qint64>>;
struct RecordTime {
    RecordSeconds seconds;         // per record
    RecordSeconds unassessedAfter; // per record: seconds after it not assessed
    // Records after which the recording breaks (a gap, a step back, a
    // record without a time): an excursion that reaches one is open.
    std::vector<bool> breakAfter;
};

RecordTime recordTimeOf(StampSpan stamps, qint64 usualStep, const GapRule& rule);
