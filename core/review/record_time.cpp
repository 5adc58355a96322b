/*
 * Splits the time between neighbouring timed records into an assessed and an unassessed part, and
 * marks where the recording breaks.
 */
#include "review/record_time.h"

#include <algorithm>

RecordTime recordTimeOf(StampSpan stamps, qint64 usualStep, const GapRule& rule)
{
    const size_t count = stamps.size();
    RecordTime time{RecordSeconds(count, 0), RecordSeconds(count, 0),
                    std::vector<bool>(count, false)};
    // Steps are whole seconds, so the half second lets a step equal to the minimum count as a
    // break: with 300 the limit is 299.5, unless the factor's limit is larger.
    const double longest = std::max(rule.factor * static_cast<double>(usualStep),
                                    static_cast<double>(rule.minimumSeconds) - 0.5);
    for (size_t i = 0; i < count; ++i) {
        if (stamps[i] == kNoTime) {
            time.breakAfter[i] = true;
            if (i > 0)
                time.breakAfter[i - 1] = true;
            continue;
        }
        size_t next = i + 1;
        while (next < count && stamps[next] == kNoTime)
            ++next;
        if (next == count) {
            time.seconds[i] = usualStep;
            continue;
        }
        const qint64 step = stamps[next] - stamps[i];
        if (step < 0) {
            time.breakAfter[i] = true;
            continue;
        }
        // With a usual step of 60, a step of 200 gives 60 seconds assessed and 140 not.
        time.seconds[i] = std::min(step, usualStep);
        time.unassessedAfter[i] = step - time.seconds[i];
        if (static_cast<double>(step) > longest)
            time.breakAfter[i] = true;
    }
    return time;
}
