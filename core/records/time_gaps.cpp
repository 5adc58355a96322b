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
