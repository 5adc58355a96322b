#pragma once

#include <QPointF>
#include <QVector>
#include <vector>

// A line's extent in each pixel column: for columns left..left+count-1,
// the top and bottom of what the line (in pixels; a point with no value
// breaks it) covers there; top > bottom where it covers nothing.
class QcpColumnSpans {
public:
    QcpColumnSpans(const QVector<QPointF>& line, int left, int count);

    int left() const { return left_; }
    int count() const { return static_cast<int>(top.size()); }
    bool covers(size_t column) const { return top[column] <= bottom[column]; }

    std::vector<double> top;
    std::vector<double> bottom;

private:
    void add(int column, double y0, double y1);
    void addSegment(QPointF a, QPointF b);

    int left_;
};
