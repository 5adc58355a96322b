#pragma once

#include "records/label_list.h"

#include <QHash>
#include <QString>

// The X label of every point of a chart: the bound labels are read from the
// caller's list (which must outlive the binding until the next one), and
// the few labels set one at a time are kept beside it, so a million points
// never cost a QString each.
class QcpPointLabels {
public:
    qsizetype size() const { return count_; }
    // Empty outside 0..size()-1.
    QString at(qsizetype point) const;
    // Ignored outside 0..size()-1.
    void set(qsizetype point, const QString& text);
    // `count` empty labels.
    void reset(qsizetype count);
    // `count` points labelled by texts first..first+listCount-1 of `labels`;
    // points past those get empty labels.
    void assign(const LabelList& labels, qsizetype first, qsizetype listCount, qsizetype count);
    qsizetype memoryUsed() const;

private:
    const LabelList* list_ = nullptr;
    qsizetype first_ = 0;
    qsizetype listCount_ = 0;
    QHash<qsizetype, QString> edits_;
    qsizetype count_ = 0;
};
