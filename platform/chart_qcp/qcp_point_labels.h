#pragma once

#include "records/label_list.h"

#include <QHash>
#include <QString>

// The X label of every point of a chart: the bound labels stay in their
// compact list, and the few labels set one at a time are kept beside it,
// so a million points never cost a QString each.
class QcpPointLabels {
public:
    qsizetype size() const { return count_; }
    // Empty outside 0..size()-1.
    QString at(qsizetype point) const;
    // Ignored outside 0..size()-1.
    void set(qsizetype point, const QString& text);
    // `count` empty labels.
    void reset(qsizetype count);
    // The first `count` texts of `labels`; points past its end get empty labels.
    void assign(const LabelList& labels, qsizetype count);
    qsizetype memoryUsed() const;

private:
    LabelList list_;
    QHash<qsizetype, QString> edits_;
    qsizetype count_ = 0;
};
