/*
 * Compares two records of a set: puts them in order, takes the time between them, then derives
 * each series' difference, rates and statistics from that.
 */
#include "review/cursor_pair.h"

#include <algorithm>

CursorPair cursorPairOf(const RecordSet& records, qsizetype a, qsizetype b)
{
    CursorPair pair;
    pair.a = std::min(a, b);
    pair.b = std::max(a, b);
    const auto at = [](qsizetype k) { return static_cast<size_t>(k); };
    // A set without times may hold no stamps to index, so the sizes are compared first.
    if (records.timeStamps.size() == at(records.size())) {
        const TimeStamp from = records.timeStamps[at(pair.a)];
        const TimeStamp to = records.timeStamps[at(pair.b)];
        if (from != kNoTime && to != kNoTime)
            pair.seconds = to - from;
    }
    for (size_t s = 0; s < SeriesCount; ++s) {
        const ValueColumn& values = records.values[s];
        CursorSeries& series = pair.series[s];
        series.atA = values[pair.a];
        series.atB = values[pair.b];
        series.difference = series.atB - series.atA;
        // Two cursors on one record, or on equal times, would divide by zero, so the rates stay
        // empty. A rise of 3 over 90 s is 2 per minute and 120 per hour.
        if (pair.seconds && *pair.seconds > 0) {
            const double minutes = static_cast<double>(*pair.seconds) / 60.0;
            series.perMinute = series.difference / minutes;
            series.perHour = series.difference / minutes * 60.0;
        }
        const SeriesStatistics between =
            records.summaries[s].statistics(values, pair.a, pair.b + 1);
        series.mean = between.mean();
        series.min = between.min;
        series.max = between.max;
    }
    return pair;
}
