#include "records/series_statistics.h"

#include <algorithm>

double SeriesStatistics::mean() const
{
    return count > 0 ? sum / static_cast<double>(count) : std::numeric_limits<double>::quiet_NaN();
}

void SeriesStatistics::add(const SeriesStatistics& other)
{
    count += other.count;
    min = std::min(min, other.min);
    max = std::max(max, other.max);
    sum += other.sum;
}

SeriesStatistics StatisticsOf(std::span<const double> values)
{
    // Four lanes side by side, without branches (a NaN fails every
    // comparison and adds nothing), so that the compiler works on two or
    // more values at once and no addition waits on the one before.
    constexpr size_t kLanes = 4;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double count[kLanes] = {};
    double sum[kLanes] = {};
    double min[kLanes] = {kInfinity, kInfinity, kInfinity, kInfinity};
    double max[kLanes] = {-kInfinity, -kInfinity, -kInfinity, -kInfinity};
    const size_t whole = values.size() / kLanes * kLanes;
    const double* v = values.data();
    for (size_t i = 0; i < whole; i += kLanes) {
        for (size_t lane = 0; lane < kLanes; ++lane) {
            const double x = v[i + lane];
            const bool number = x == x;
            count[lane] += number ? 1.0 : 0.0;
            sum[lane] += number ? x : 0.0;
            min[lane] = x < min[lane] ? x : min[lane];
            max[lane] = x > max[lane] ? x : max[lane];
        }
    }
    SeriesStatistics result;
    for (size_t lane = 0; lane < kLanes; ++lane) {
        result.add({static_cast<qsizetype>(count[lane]), min[lane], max[lane], sum[lane]});
    }
    for (size_t i = whole; i < values.size(); ++i) {
        if (v[i] == v[i])
            result.add({1, v[i], v[i], v[i]});
    }
    return result;
}
