#pragma once

#include "records/record_set.h"

#include <array>
#include <optional>

// What two cursors on the chart tell: the time between them and, for each
// series, its values at both, their difference, the rate of change per
// minute and per hour, and the mean, least and greatest value of the
// records between them, both included.
struct CursorSeries {
    double atA = 0;
    double atB = 0;
    double difference = 0;           // atB - atA
    std::optional<double> perMinute; // none when the records have no time apart
    std::optional<double> perHour;
    double mean = 0;
    double min = 0;
    double max = 0;
};

struct CursorPair {
    qsizetype a = 0; // records, a before or at b
    qsizetype b = 0;
    std::optional<qint64> seconds; // B's time less A's; none without both times
    std::array<CursorSeries, SeriesCount> series;
};

// The cursors at records `a` and `b` (in either order, within the set).
CursorPair cursorPairOf(const RecordSet& records, qsizetype a, qsizetype b);
