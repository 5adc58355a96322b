/*
 * Fills in what a record set derives from its values and time stamps: a summary per series, and
 * gaps measured against one usual step.
 */
#include "records/record_set.h"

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

void RecordSet::continueGaps(const RecordSet& earlier, const GapRule& rule)
{
    // Earlier records with no usual step had no two times to give one.
    if (earlier.usualTimeStep == 0 || earlier.timeStamps.size() > timeStamps.size()) {
        findGaps(rule);
        return;
    }
    // Kept, not worked out anew: the gaps copied below were measured against this very step.
    usualTimeStep = earlier.usualTimeStep;
    gaps = earlier.gaps;
    appendTimeGaps(timeStamps, earlier.timeStamps.size(), usualTimeStep, rule, gaps);
}
