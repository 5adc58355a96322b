#include "platform/chart_qcp/qcp_point_labels.h"

#include <algorithm>

QString QcpPointLabels::at(qsizetype point) const
{
    if (point < 0 || point >= count_)
        return {};
    if (const auto edit = edits_.constFind(point); edit != edits_.cend())
        return *edit;
    return point < list_.size() ? list_.at(point) : QString();
}

void QcpPointLabels::set(qsizetype point, const QString& text)
{
    if (point < 0 || point >= count_ || at(point) == text)
        return;
    edits_.insert(point, text);
}

void QcpPointLabels::reset(qsizetype count)
{
    list_.clear();
    edits_.clear();
    count_ = qMax<qsizetype>(count, 0);
}

void QcpPointLabels::assign(const LabelList& labels, qsizetype count)
{
    reset(count);
    // Copied text by text into a list reserved whole, which readies its
    // memory in large pages: a plain copy would fault in a page at a time.
    const qsizetype copied = std::min(labels.size(), count_);
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < copied; ++i)
        bytes += static_cast<qsizetype>(labels.bytesAt(i).size());
    list_.reserve(copied, bytes);
    for (qsizetype i = 0; i < copied; ++i)
        list_.append(labels.bytesAt(i));
}

qsizetype QcpPointLabels::memoryUsed() const
{
    qsizetype bytes = list_.memoryUsed();
    for (auto edit = edits_.cbegin(); edit != edits_.cend(); ++edit)
        bytes += static_cast<qsizetype>(sizeof(qsizetype) + sizeof(QString)) + edit->capacity() * 2;
    return bytes;
}
