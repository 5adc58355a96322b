#include "records/time_gaps.h"

#include <algorithm>
#include <optional>

namespace {

// Visits each step from a record with a time to the next record with one,
// passing over records without a time, that ends at record `from` or later.
template <class Visit> void forEachStep(StampSpan stamps, Visit visit, size_t from = 0)
{
    std::optional<size_t> last;
    for (size_t i = std::min(from, stamps.size()); i-- > 0;) {
        if (stamps[i] != kNoTime) {
            last = i;
            break;
        }
    }
    for (size_t i = from; i < stamps.size(); ++i) {
        if (stamps[i] == kNoTime)
            continue;
        if (last)
            visit(*last, stamps[i] - stamps[*last]);
        last = i;
    }
}

} // namespace

qint64 usualStep(StampSpan stamps)
{
    // Short steps are counted by length, as a recorder keeps to a few of
    // them: a copy of every step would cost a load of a big file as much
    // memory as its time stamps, and its time. Longer steps are kept apart.
    constexpr qint64 kCountedSteps = 4096;
    std::vector<qsizetype> counts(kCountedSteps, 0);
    std::vector<qint64> longer;
    qsizetype total = 0;
    forEachStep(stamps, [&](size_t, qint64 step) {
        if (step <= 0)
            return;
        ++total;
        if (step < kCountedSteps)
            ++counts[static_cast<size_t>(step)];
        else
            longer.push_back(step);
    });
    if (total == 0)
        return 0;
    // The step at place total / 2 of all of them in rising order.
    qsizetype place = total / 2;
    for (qint64 step = 1; step < kCountedSteps; ++step) {
        const qsizetype count = counts[static_cast<size_t>(step)];
        if (place < count)
            return step;
        place -= count;
    }
    const auto middle = longer.begin() + static_cast<std::ptrdiff_t>(place);
    std::nth_element(longer.begin(), middle, longer.end());
    return *middle;
}

std::vector<TimeGap> findTimeGaps(StampSpan stamps, const GapRule& rule)
{
    std::vector<TimeGap> gaps;
    appendTimeGaps(stamps, 0, usualStep(stamps), rule, gaps);
    return gaps;
}

void appendTimeGaps(StampSpan stamps, size_t from, qint64 usual, const GapRule& rule,
                    std::vector<TimeGap>& gaps)
{
    const double longest = std::max(rule.factor * static_cast<double>(usual),
                                    static_cast<double>(rule.minimumSeconds) - 0.5);
    forEachStep(
        stamps,
        [&](size_t before, qint64 step) {
            // A gap lasts what is missing: its step less the step a record
            // would have come after anyway (11:59 to 14:00 by the minute:
            // 2 h). A step back keeps its own length.
            if (step < 0)
                gaps.push_back({static_cast<qsizetype>(before), step});
            else if (static_cast<double>(step) > longest)
                gaps.push_back({static_cast<qsizetype>(before), step - usual});
        },
        from);
}

// The binary search needs `gaps` in ascending order of `before`, as findTimeGaps leaves them.
GapTotals gapTotals(std::span<const TimeGap> gaps, qsizetype first, qsizetype last)
{
    GapTotals totals;
    // A gap lies in view when the records on both its sides do.
    const auto begin =
        std::lower_bound(gaps.begin(), gaps.end(), first,
                         [](const TimeGap& gap, qsizetype at) { return gap.before < at; });
    for (auto gap = begin; gap != gaps.end() && gap->before < last; ++gap) {
        if (gap->isStepBack()) {
            ++totals.stepsBack;
        } else {
            ++totals.gaps;
            totals.seconds += gap->seconds;
        }
    }
    return totals;
}
