#pragma once

#include "records/label_list.h"
#include "records/series_summary.h"
#include "records/uncleared_allocator.h"

#include <array>
#include <vector>

// The values of one series; resize() leaves new values unset.
using SeriesValues = std::vector<double, UnclearedAllocator<double>>;

// The six series, in the order used by every chart, grid and file.
enum Series { TempSV = 0, TempPV, TempMV, HumiSV, HumiPV, HumiMV, SeriesCount };

// The records of the last record file that held at least one record:
// six value arrays and the time labels, all of one length, and a summary
// of each value array for drawing and statistics.
struct RecordSet {
    std::array<SeriesValues, SeriesCount> values;
    LabelList timeLabel;
    std::array<SeriesSummary, SeriesCount> summaries;

    qsizetype size() const { return timeLabel.size(); }
    bool isEmpty() const { return timeLabel.isEmpty(); }
    // Builds the summaries of the values as they are now, the series side
    // by side on the processor's cores.
    void summarise();
};
