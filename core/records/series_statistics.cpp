#include "records/series_statistics.h"

#include "records/statistics_lanes.h"
#include "records/value_span.h"

#include <algorithm>

double SeriesStatistics::mean() const
{
    return count > 0 ? sum / static_cast<double>(count) : std::numeric_limits<double>::quiet_NaN();
}

SeriesStatistics statisticsOf(const ValueSpan& values)
{
    // Values held in another form are decoded a stretch at a time, each a
    // whole number of lane steps, so the lanes add them in the same order.
    constexpr size_t kChunk = 64 * StatisticsLanes::kWidth;
    double decoded[kChunk];
    StatisticsLanes lanes;
    const size_t whole = values.size() / StatisticsLanes::kWidth * StatisticsLanes::kWidth;
    const double* const doubles = values.doubles();
    for (size_t from = 0; from < whole; from += kChunk) {
        const size_t count = std::min(kChunk, whole - from);
        const double* v = doubles ? doubles + from : decoded;
        if (!doubles)
            values.decode(from, count, decoded);
        for (size_t i = 0; i < count; i += StatisticsLanes::kWidth)
            lanes.take<false>(v + i);
    }
    SeriesStatistics result = lanes.statistics();
    for (size_t i = whole; i < values.size(); ++i) {
        const double v = values[i];
        if (v == v)
            result.add({1, v, v, v});
    }
    return result;
}
