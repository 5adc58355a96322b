/*
 * Finds a point's text in a borrowed label list; assign() goes through reset(), which drops the
 * stamps and sets the count they are checked against, so assignTimeStamps() has to come after it.
 */
#include "chart_qcp/qcp_point_labels.h"

#include <algorithm>

QString QcpPointLabels::at(qsizetype point) const
{
    if (point < 0 || point >= count_)
        return {};
    return point < listCount_ ? list_.at(first_ + point) : QString();
}

void QcpPointLabels::reset(qsizetype count)
{
    list_ = {};
    first_ = 0;
    listCount_ = 0;
    count_ = qMax<qsizetype>(count, 0);
    stamps_ = {};
}

void QcpPointLabels::assign(const LabelView& labels, qsizetype first, qsizetype listCount,
                            qsizetype count)
{
    reset(count);
    list_ = labels;
    first_ = std::clamp<qsizetype>(first, 0, labels.size());
    // Of 100 labels, first 90 and listCount 20 leave 10 texts.
    listCount_ = std::clamp<qsizetype>(listCount, 0, labels.size() - first_);
}

void QcpPointLabels::assignTimeStamps(StampSpan stamps)
{
    stamps_ = static_cast<qsizetype>(stamps.size()) == count_ ? stamps : StampSpan();
}
