#include "records/record_set.h"

#include <algorithm>

void RecordSet::summarise()
{
    std::array<ValueSpan, SeriesCount> arrays;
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

bool RecordSet::hasRoomFor(const RecordSet& more) const
{
    const auto count = static_cast<size_t>(size() + more.size());
    for (size_t s = 0; s < SeriesCount; ++s) {
        if (values[s].capacity() < size() + more.size() || !values[s].holdsWell(more.values[s]))
            return false;
    }
    return timeStamps.capacity() >= count && timeLabel.hasRoomFor(more.timeLabel);
}

void RecordSet::makeRoomFor(const RecordSet& more)
{
    const qsizetype count = size() + more.size();
    const auto room = static_cast<size_t>(count + count / 8);
    for (size_t s = 0; s < SeriesCount; ++s) {
        if (values[s].holdsWell(more.values[s]))
            values[s].reserve(static_cast<qsizetype>(room));
        else
            values[s].widenFor(more.values[s], static_cast<qsizetype>(room));
    }
    timeStamps.reserve(room);
    timeLabel.makeRoomFor(more.timeLabel);
}

void RecordSet::append(const RecordSet& more, const GapRule& rule)
{
    if (!hasRoomFor(more))
        makeRoomFor(more);
    const qsizetype first = size();
    for (size_t s = 0; s < SeriesCount; ++s) {
        values[s].append(more.values[s]);
        summaries[s].extend(values[s]);
    }
    numbers.appendNumbers(more.numbers);
    // Time stamps are kept by a set that has one for each record; labels
    // made from stamps are kept as texts where the stamps are not.
    if (timeStamps.size() == static_cast<size_t>(first)) {
        timeStamps.append(more.timeStamps);
        timeLabel.appendList(more.timeLabel);
    } else {
        for (qsizetype k = 0; k < more.size(); ++k)
            timeLabel.append(more.labelBytes(k));
    }
    // Records without two times before had no usual step to measure by:
    // the new ones give it, with the last of those before.
    if (usualTimeStep == 0 && !timeStamps.empty())
        usualTimeStep = usualStep(
            timeStamps.view().subspan(static_cast<size_t>(std::max<qsizetype>(first - 1, 0))));
    appendTimeGaps(timeStamps, static_cast<size_t>(first), usualTimeStep, rule, gaps);
}

qsizetype RecordSet::memoryUsed() const
{
    qsizetype bytes = timeLabel.memoryUsed() + timeStamps.memoryUsed();
    for (size_t s = 0; s < SeriesCount; ++s)
        bytes += values[s].memoryUsed() + summaries[s].memoryUsed();
    return bytes;
}
