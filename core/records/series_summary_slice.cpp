/*
 * Answers queries on a stretch of an array from the whole array's summary, shifting indices by the
 * stretch's offset on the way in and back out.
 */
#include "records/series_summary_slice.h"

#include <algorithm>

SeriesSummarySlice::SeriesSummarySlice(const SeriesSummary& summary, ValueSpan whole,
                                       qsizetype offset)
    : summary_(&summary), whole_(whole),
      offset_(std::clamp<qsizetype>(offset, 0, static_cast<qsizetype>(whole.size())))
{
}

bool SeriesSummarySlice::isValid() const
{
    return summary_ && summary_->size() == static_cast<qsizetype>(whole_.size());
}

qsizetype SeriesSummarySlice::nearestBlockStart(qsizetype index) const
{
    constexpr qsizetype block = SeriesSummary::kBlockSize;
    // Rounds in the whole array's indices: offset 70 and index 0 give (70 + 32) / 64 * 64 = 64, so
    // -6, before the stretch.
    return (offset_ + index + block / 2) / block * block - offset_;
}

RunExtremes SeriesSummarySlice::extremes(ValueSpan values, qsizetype from, qsizetype to) const
{
    if (!summary_)
        return {};
    // The whole array may go on past the stretch, so the end is cut here.
    to = std::min(to, static_cast<qsizetype>(values.size()));
    RunExtremes run =
        summary_->extremes(whole_, std::max<qsizetype>(from, 0) + offset_, to + offset_);
    // An empty run keeps its -1, which isEmpty() tests.
    if (!run.isEmpty()) {
        run.lowAt -= offset_;
        run.highAt -= offset_;
    }
    return run;
}

SeriesStatistics SeriesSummarySlice::statistics(ValueSpan values, qsizetype from,
                                                qsizetype to) const
{
    if (!summary_)
        return {};
    to = std::min(to, static_cast<qsizetype>(values.size()));
    return summary_->statistics(whole_, std::max<qsizetype>(from, 0) + offset_, to + offset_);
}
