#pragma once

#include "records/label_list.h"
#include "records/time_labels.h"

// What a chart reads its point labels from: a plain list of texts, or a
// record set's time labels with the stamps they are made from. It refers
// to them, so they must outlive it.
class LabelView {
public:
    LabelView() = default;
    LabelView(const LabelList& list) : list_(&list) {}
    LabelView(const TimeLabels& labels, StampSpan stamps) : labels_(&labels), stamps_(stamps) {}

    qsizetype size() const { return list_ ? list_->size() : labels_ ? labels_->size() : 0; }
    QString at(qsizetype i) const { return list_ ? list_->at(i) : labels_->at(i, stamps_); }

private:
    const LabelList* list_ = nullptr;
    const TimeLabels* labels_ = nullptr;
    StampSpan stamps_;
};
