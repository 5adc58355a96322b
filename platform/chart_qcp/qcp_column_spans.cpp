#include "platform/chart_qcp/qcp_column_spans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool drawable(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

QcpColumnSpans::QcpColumnSpans(const QVector<QPointF>& line, int left, int count)
    : top(static_cast<size_t>(std::max(count, 0)), std::numeric_limits<double>::infinity()),
      bottom(static_cast<size_t>(std::max(count, 0)), -std::numeric_limits<double>::infinity()),
      left_(left)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!drawable(line[i]))
            continue;
        if (i + 1 < line.size() && drawable(line[i + 1]))
            addSegment(line[i], line[i + 1]);
        else if (i == 0 || !drawable(line[i - 1]))
            addSegment(line[i], line[i]);
    }
}

void QcpColumnSpans::add(int column, double y0, double y1)
{
    const int c = column - left_;
    if (c < 0 || c >= count())
        return;
    const auto i = static_cast<size_t>(c);
    top[i] = std::min({top[i], y0, y1});
    bottom[i] = std::max({bottom[i], y0, y1});
}

void QcpColumnSpans::addSegment(QPointF a, QPointF b)
{
    // The part of segment a-b over each column it crosses.
    if (a.x() > b.x())
        std::swap(a, b);
    const int from = std::max(static_cast<int>(std::floor(a.x())), left_);
    const int to = std::min(static_cast<int>(std::floor(b.x())), left_ + count() - 1);
    const double dx = b.x() - a.x();
    for (int column = from; column <= to; ++column) {
        if (dx <= 0.0) {
            add(column, a.y(), b.y());
            continue;
        }
        const double x0 = std::max(a.x(), double(column));
        const double x1 = std::min(b.x(), double(column + 1));
        add(column, a.y() + (x0 - a.x()) / dx * (b.y() - a.y()),
            a.y() + (x1 - a.x()) / dx * (b.y() - a.y()));
    }
}
