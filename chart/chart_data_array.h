#pragma once

#include "records/label_list.h"
#include "records/record_set.h"

#include <array>

#include <span>
#include <vector>

// The collector handed to ChartView::bindDataArray: six value arrays in
// series order, then one label array. It only refers to the caller's
// arrays for the length of one binding; the chart copies what it needs.
class ChartDataArray {
public:
    void addArray(std::span<const double> values) { values_.push_back(values); }
    void addArray(const LabelList& labels) { labels_ = &labels; }

    const std::vector<std::span<const double>>& valueArrays() const { return values_; }
    const LabelList* labels() const { return labels_; }

private:
    std::vector<std::span<const double>> values_;
    const LabelList* labels_ = nullptr;
};

// The collector for six value arrays in series order and their labels.
inline ChartDataArray ChartDataArrayOf(const std::array<std::vector<double>, SeriesCount>& values,
                                       const LabelList& labels)
{
    ChartDataArray data;
    for (const std::vector<double>& series : values)
        data.addArray(series);
    data.addArray(labels);
    return data;
}
