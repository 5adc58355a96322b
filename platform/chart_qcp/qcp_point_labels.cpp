#include "chart_qcp/qcp_point_labels.h"

#include <algorithm>

QString QcpPointLabels::at(qsizetype point) const
{
    if (point < 0 || point >= count_)
        return {};
    if (const auto edit = edits_.constFind(point); edit != edits_.cend())
        return *edit;
    return point < listCount_ ? list_->at(first_ + point) : QString();
}

void QcpPointLabels::set(qsizetype point, const QString& text)
{
    if (point < 0 || point >= count_ || at(point) == text)
        return;
    edits_.insert(point, text);
}

void QcpPointLabels::reset(qsizetype count)
{
    list_ = nullptr;
    first_ = 0;
    listCount_ = 0;
    edits_.clear();
    count_ = qMax<qsizetype>(count, 0);
}

void QcpPointLabels::assign(const LabelList& labels, qsizetype first, qsizetype listCount,
                            qsizetype count)
{
    reset(count);
    list_ = &labels;
    first_ = std::clamp<qsizetype>(first, 0, labels.size());
    listCount_ = std::clamp<qsizetype>(listCount, 0, labels.size() - first_);
}

qsizetype QcpPointLabels::memoryUsed() const
{
    qsizetype bytes = 0;
    for (auto edit = edits_.cbegin(); edit != edits_.cend(); ++edit)
        bytes += static_cast<qsizetype>(sizeof(qsizetype) + sizeof(QString)) + edit->capacity() * 2;
    return bytes;
}
