#pragma once

#include "records/label_view.h"

#include <QString>
#include <span>

// The X label of every point of a chart and, where the data has them, its
// time stamp, read from the caller's lists (which must outlive the binding
// until the next one), so a million points never cost a QString each.
class QcpPointLabels {
public:
    qsizetype size() const { return count_; }
    // Empty outside 0..size()-1.
    QString at(qsizetype point) const;
    // `count` empty labels.
    void reset(qsizetype count);
    // `count` points labelled by texts first..first+listCount-1 of `labels`;
    // points past those get empty labels.
    void assign(const LabelView& labels, qsizetype first, qsizetype listCount, qsizetype count);
    // The time stamp of every point, or none: kept only when there is one
    // for each point.
    void assignTimeStamps(StampSpan stamps);
    StampSpan timeStamps() const { return stamps_; }

private:
    LabelView list_;
    qsizetype first_ = 0;
    qsizetype listCount_ = 0;
    qsizetype count_ = 0;
    StampSpan stamps_;
};
