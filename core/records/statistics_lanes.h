#pragma once

#include "records/series_statistics.h"

#include <cstring>
#include <limits>

// Count, extremes and sum of a series taken four values at a time, in four
// lanes side by side without branches (a NaN fails every comparison and
// adds nothing), so that two values go at once and no addition waits on the
// one before. The lanes can also note where their lowest and highest value
// first stand.
class StatisticsLanes {
public:
    static constexpr size_t kWidth = 4;

    // Takes the next four values; kPlaces also notes where they stand
    // (counted from the first value taken).
    template <bool kPlaces> void take(const double* values)
    {
        for (size_t half = 0; half < 2; ++half) {
            Pair x;
            std::memcpy(&x, values + 2 * half, sizeof x);
            Lanes& lanes = lanes_[half];
            const auto number = x == x;
            lanes.count += number ? kOne : kZero;
            lanes.sum += number ? x : kZero;
            if constexpr (kPlaces) {
                const Pair place = next_ + (half == 0 ? kFirstPair : kSecondPair);
                lanes.lowAt = x < lanes.min ? place : lanes.lowAt;
                lanes.highAt = x > lanes.max ? place : lanes.highAt;
            }
            lanes.min = x < lanes.min ? x : lanes.min;
            lanes.max = x > lanes.max ? x : lanes.max;
        }
        next_ += kWidth;
    }

    // The lanes combined, in their order.
    SeriesStatistics statistics() const
    {
        SeriesStatistics result;
        for (const Lanes& lanes : lanes_) {
            for (int k = 0; k < 2; ++k)
                result.add({static_cast<qsizetype>(lanes.count[k]), lanes.min[k], lanes.max[k],
                            lanes.sum[k]});
        }
        return result;
    }

    // Where a value equal to `low` (the lowest of statistics()) first
    // stands, or -1 when no lane noted one: its numbers are all +infinity.
    qsizetype lowAt(double low) const
    {
        return firstPlace([low](const Lanes& lanes, int k) { return lanes.min[k] == low; },
                          &Lanes::lowAt);
    }
    // The same for the highest; -1 when the numbers are all -infinity.
    qsizetype highAt(double high) const
    {
        return firstPlace([high](const Lanes& lanes, int k) { return lanes.max[k] == high; },
                          &Lanes::highAt);
    }

private:
    using Pair = double __attribute__((vector_size(2 * sizeof(double))));
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
    static constexpr Pair kZero = {0.0, 0.0};
    static constexpr Pair kOne = {1.0, 1.0};
    static constexpr Pair kFirstPair = {0.0, 1.0};
    static constexpr Pair kSecondPair = {2.0, 3.0};

    struct Lanes {
        Pair count = kZero;
        Pair sum = kZero;
        Pair min = {kInfinity, kInfinity};
        Pair max = {-kInfinity, -kInfinity};
        Pair lowAt = {-1.0, -1.0};
        Pair highAt = {-1.0, -1.0};
    };

    template <typename Holds> qsizetype firstPlace(const Holds& holds, Pair Lanes::*places) const
    {
        double first = -1.0;
        for (const Lanes& lanes : lanes_) {
            for (int k = 0; k < 2; ++k) {
                const double place = (lanes.*places)[k];
                if (place >= 0 && holds(lanes, k) && (first < 0 || place < first))
                    first = place;
            }
        }
        return static_cast<qsizetype>(first);
    }

    Lanes lanes_[2];
    Pair next_ = kZero;
};
