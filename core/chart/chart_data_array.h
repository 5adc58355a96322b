#pragma once

#include "records/label_view.h"
#include "records/record_join.h"
#include "records/record_set.h"
#include "records/series_summary_slice.h"

#include <algorithm>
#include <array>

#include <span>
#include <vector>

// The collector handed to ChartView::bindDataArray: six value arrays in
// series order, then one label array (or a run of one, from `first` on).
// It only refers to the caller's arrays, and so does the chart: the arrays
// must stay alive and unchanged from the binding until the next one.
// A value array may come with a summary of the array it is a stretch of,
// so that the chart draws and sums from it without summarising again.
class ChartDataArray {
public:
    void addArray(ValueSpan values, const SeriesSummarySlice& summary = {})
    {
        values_.push_back(values);
        summaries_.push_back(summary);
    }
    // Texts first..first+count-1 of `labels` (count -1: to its end).
    void addArray(const LabelView& labels, qsizetype first = 0, qsizetype count = -1)
    {
        labels_ = labels;
        hasLabels_ = true;
        labelsFirst_ = std::clamp<qsizetype>(first, 0, labels.size());
        labelsCount_ = count < 0 ? labels.size() - labelsFirst_
                                 : std::min(count, labels.size() - labelsFirst_);
    }

    // The time stamp of each point, from the first point on; none for a
    // chart of no times. Gaps are given as their records number them, with
    // the record of the first point: the chart shows those between its points.
    void addTimeStamps(StampSpan stamps) { stamps_ = stamps; }
    void addTimeGaps(std::span<const TimeGap> gaps, qsizetype firstRecord = 0)
    {
        gaps_ = gaps;
        gapsFirst_ = firstRecord;
    }

    // The files the records came from and the records' numbers, numbered
    // as the gaps are: the chart names each point's file and number, and
    // marks where one file's records give way to the next one's.
    void addRecordFiles(const JoinedFiles& files, const RecordNumbers& numbers)
    {
        files_ = &files;
        numbers_ = &numbers;
    }

    const std::vector<ValueSpan>& valueArrays() const { return values_; }
    // One per value array; not valid where none was given.
    const std::vector<SeriesSummarySlice>& summaries() const { return summaries_; }
    const LabelView* labels() const { return hasLabels_ ? &labels_ : nullptr; }
    // Index in labels() of the first point's label, and the number of labels.
    qsizetype labelsFirst() const { return labelsFirst_; }
    qsizetype labelsCount() const { return labelsCount_; }
    StampSpan timeStamps() const { return stamps_; }
    std::span<const TimeGap> timeGaps() const { return gaps_; }
    qsizetype gapsFirst() const { return gapsFirst_; }
    // Both null when none were given.
    const JoinedFiles* recordFiles() const { return files_; }
    const RecordNumbers* recordNumbers() const { return numbers_; }

private:
    std::vector<ValueSpan> values_;
    std::vector<SeriesSummarySlice> summaries_;
    LabelView labels_;
    bool hasLabels_ = false;
    qsizetype labelsFirst_ = 0;
    qsizetype labelsCount_ = 0;
    StampSpan stamps_;
    std::span<const TimeGap> gaps_;
    qsizetype gapsFirst_ = 0;
    const JoinedFiles* files_ = nullptr;
    const RecordNumbers* numbers_ = nullptr;
};

// The collector for six value arrays in series order and their labels.
inline ChartDataArray chartDataArrayOf(const std::array<SeriesValues, SeriesCount>& values,
                                       const LabelList& labels)
{
    ChartDataArray data;
    for (const SeriesValues& series : values)
        data.addArray(series);
    data.addArray(labels);
    return data;
}

// The collector for a whole record set, with its summaries.
inline ChartDataArray chartDataArrayOf(const RecordSet& records)
{
    ChartDataArray data;
    for (size_t s = 0; s < SeriesCount; ++s)
        data.addArray(records.values[s], {records.summaries[s], records.values[s], 0});
    data.addArray(records.labels());
    data.addTimeStamps(records.timeStamps);
    data.addTimeGaps(records.gaps);
    return data;
}
