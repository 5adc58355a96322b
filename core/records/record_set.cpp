#include "records/record_set.h"

void RecordSet::summarise()
{
    std::array<std::span<const double>, SeriesCount> arrays;
    for (size_t s = 0; s < SeriesCount; ++s)
        arrays[s] = values[s];
    SeriesSummary::buildSeveral(summaries, arrays);
}
