/*
 * Finds records by their time and turns dates into stamps and back. The searches go through the
 * stamps in file order and pass over kNoTime.
 */
#include "range/range_by_time.h"

#include <QTimeZone>
#include <algorithm>

std::optional<qint64> firstRecordAtOrAfter(StampSpan stamps, TimeStamp at)
{
    // Stamps may step back in file order, so a binary search could miss the first match: for 10,
    // 50, 20 and `at` 20 the answer is index 1.
    const auto found = std::find_if(stamps.begin(), stamps.end(), [at](TimeStamp stamp) {
        return stamp != kNoTime && stamp >= at;
    });
    if (found == stamps.end())
        return std::nullopt;
    return found - stamps.begin();
}

std::optional<TimeSpan> timeSpanOf(StampSpan stamps)
{
    std::optional<TimeSpan> span;
    for (const TimeStamp stamp : stamps) {
        if (stamp == kNoTime)
            continue;
        // The first real stamp seeds both ends, so the zero defaults of TimeSpan don't enter the
        // minimum.
        if (!span)
            span = TimeSpan{stamp, stamp};
        span->earliest = std::min(span->earliest, stamp);
        span->latest = std::max(span->latest, stamp);
    }
    return span;
}

bool anyRecordHasTime(StampSpan stamps)
{
    return std::any_of(stamps.begin(), stamps.end(),
                       [](TimeStamp stamp) { return stamp != kNoTime; });
}

TimeStamp timeStampOfDateTime(const QDateTime& dateTime)
{
    // Read as UTC, a clock time exists on every day and none is repeated.
    return QDateTime(dateTime.date(), dateTime.time(), QTimeZone::utc()).toSecsSinceEpoch();
}

QDateTime dateTimeOfTimeStamp(TimeStamp stamp)
{
    return QDateTime::fromSecsSinceEpoch(stamp, QTimeZone::utc());
}
