#include "records/time_gaps.h"

#include <algorithm>
#include <optional>

namespace {

// Visits each step from a record with a time to the next record with one,
// passing over records without a time.
template <class Visit> void forEachStep(std::span<const TimeStamp> stamps, Visit visit)
{
    std::optional<size_t> last;
    for (size_t i = 0; i < stamps.size(); ++i) {
        if (stamps[i] == kNoTime)
            continue;
        if (last)
            visit(*last, stamps[i] - stamps[*last]);
        last = i;
    }
}

} // namespace

qint64 usualStep(std::span<const TimeStamp> stamps)
{
    std::vector<qint64> steps;
    forEachStep(stamps, [&steps](size_t, qint64 step) {
        if (step > 0)
            steps.push_back(step);
    });
    if (steps.empty())
        return 0;
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

std::vector<TimeGap> findTimeGaps(std::span<const TimeStamp> stamps, const GapRule& rule)
{
    const qint64 usual = usualStep(stamps);
    const double longest = std::max(rule.factor * static_cast<double>(usual),
                                    static_cast<double>(rule.minimumSeconds) - 0.5);
    std::vector<TimeGap> gaps;
    forEachStep(stamps, [&](size_t before, qint64 step) {
        if (step < 0 || static_cast<double>(step) > longest)
            gaps.push_back({static_cast<qsizetype>(before), step});
    });
    return gaps;
}
