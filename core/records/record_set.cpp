#include "records/record_set.h"

#include <algorithm>

void RecordSet::summarise()
{
    std::array<std::span<const double>, SeriesCount> arrays;
    for (size_t s = 0; s < SeriesCount; ++s)
        arrays[s] = values[s];
    SeriesSummary::buildSeveral(summaries, arrays);
}

void RecordSet::findGaps(const GapRule& rule)
{
    usualTimeStep = usualStep(timeStamps);
    gaps.clear();
    appendTimeGaps(timeStamps, 0, usualTimeStep, rule, gaps);
}

void RecordSet::append(const RecordSet& more, const GapRule& rule)
{
    const qsizetype first = size();
    const qsizetype count = first + more.size();
    const auto room = static_cast<size_t>(count + count / 8);
    for (size_t s = 0; s < SeriesCount; ++s) {
        if (values[s].capacity() < static_cast<size_t>(count))
            values[s].reserve(room);
        values[s].insert(values[s].end(), more.values[s].begin(), more.values[s].end());
        summaries[s].extend(values[s]);
    }
    timeLabel.appendList(more.timeLabel, count / 8);
    // Time stamps are kept by a set that has one for each record.
    if (timeStamps.size() == static_cast<size_t>(first)) {
        if (timeStamps.capacity() < static_cast<size_t>(count))
            timeStamps.reserve(room);
        timeStamps.insert(timeStamps.end(), more.timeStamps.begin(), more.timeStamps.end());
    }
    // Records without two times before had no usual step to measure by:
    // the new ones give it, with the last of those before.
    if (usualTimeStep == 0 && !timeStamps.empty())
        usualTimeStep = usualStep(
            std::span(timeStamps).subspan(static_cast<size_t>(std::max<qsizetype>(first - 1, 0))));
    appendTimeGaps(timeStamps, static_cast<size_t>(first), usualTimeStep, rule, gaps);
}
