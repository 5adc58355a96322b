#include "platform/chart_qcp/qcp_series_values.h"

#include <algorithm>
#include <limits>

void QcpSeriesValues::bind(std::span<const double> values, qsizetype count)
{
    owned_ = {};
    count_ = std::max<qsizetype>(count, 0);
    known_ = values.first(std::min(values.size(), static_cast<size_t>(count_)));
    renew();
}

void QcpSeriesValues::own(std::vector<double> values)
{
    owned_ = std::move(values);
    count_ = static_cast<qsizetype>(owned_.size());
    known_ = owned_;
    renew();
}

double QcpSeriesValues::at(qsizetype point) const
{
    if (point < 0 || point >= static_cast<qsizetype>(known_.size()))
        return std::numeric_limits<double>::quiet_NaN();
    return known_[static_cast<size_t>(point)];
}

void QcpSeriesValues::set(qsizetype point, double value)
{
    if (point < 0 || point >= count_)
        return;
    if (known_.data() != owned_.data() || owned_.size() != static_cast<size_t>(count_)) {
        std::vector<double> copy(static_cast<size_t>(count_),
                                 std::numeric_limits<double>::quiet_NaN());
        std::copy(known_.begin(), known_.end(), copy.begin());
        owned_ = std::move(copy);
        known_ = owned_;
    }
    owned_[static_cast<size_t>(point)] = value;
    renew();
}

void QcpSeriesValues::renew()
{
    summary_.build(known_);
    ++version_;
}

qsizetype QcpSeriesValues::memoryUsed() const
{
    return static_cast<qsizetype>(owned_.capacity() * sizeof(double)) + summary_.memoryUsed();
}
