#pragma once

#include <QtGlobal>
#include <limits>
#include <span>

class ValueSpan;

// Count, extremes and sum of the values of one series that are numbers
// (a point with no value, NaN, is passed over; infinities count).
struct SeriesStatistics {
    qsizetype count = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    double sum = 0.0;

    double mean() const;
    // Takes in the values of another stretch of the same series.
    void add(const SeriesStatistics& other)
    {
        count += other.count;
        min = other.min < min ? other.min : min;
        max = other.max > max ? other.max : max;
        sum += other.sum;
    }
};

SeriesStatistics statisticsOf(const ValueSpan& values);
