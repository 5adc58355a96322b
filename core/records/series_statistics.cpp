/*
 * Folds a series into count, extremes and sum, whole lane widths first and the leftover values one
 * by one.
 */
#include "records/series_statistics.h"

#include "records/statistics_lanes.h"

double SeriesStatistics::mean() const
{
    return count > 0 ? sum / static_cast<double>(count) : std::numeric_limits<double>::quiet_NaN();
}

SeriesStatistics statisticsOf(std::span<const double> values)
{
    StatisticsLanes lanes;
    const size_t whole = values.size() / StatisticsLanes::kWidth * StatisticsLanes::kWidth;
    const double* v = values.data();
    for (size_t i = 0; i < whole; i += StatisticsLanes::kWidth)
        lanes.take<false>(v + i);
    SeriesStatistics result = lanes.statistics();
    for (size_t i = whole; i < values.size(); ++i) {
        // NaN differs from itself, so it fails here and adds nothing to count or sum.
        if (v[i] == v[i])
            result.add({1, v[i], v[i], v[i]});
    }
    return result;
}
