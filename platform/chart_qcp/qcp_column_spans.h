#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <span>
#include <vector>

class QPainter;

// A line's extent in each pixel column: for columns left..left+count-1,
// the top and bottom of what the line (in pixels; a point with no value
// breaks it) covers there; top > bottom where it covers nothing. Where the
// line breaks and goes on in the column it broke in, the part after the
// break is an extent of its own (`resumed`), so that the break shows.
// A line that goes back over columns it passed (a step back on a time
// axis) is taken a piece at a time (linePieces), each with spans of its own.
class QcpColumnSpans {
public:
    QcpColumnSpans(std::span<const QPointF> line, int left, int count);

    int left() const { return left_; }
    int count() const { return static_cast<int>(top.size()); }
    bool covers(size_t column) const { return top[column] <= bottom[column]; }

    // The pixels a one-pixel line along the spans lights, as one rectangle
    // per column: the rows the span passes through (the raster engine draws
    // a one-pixel line to the right of and below its points).
    QVector<QRectF> thinLineRects() const;

    std::vector<double> top;
    std::vector<double> bottom;
    struct Extent {
        int column;
        double top;
        double bottom;
    };
    std::vector<Extent> resumed;

private:
    void add(int column, double y0, double y1);
    void addSegment(QPointF a, QPointF b);

    int left_;
    // The column the line last broke in, while the line may go on there.
    int brokenColumn_ = -1;
};

// The pieces of `line` that begin at `starts` (ascending, the first 0).
std::vector<std::span<const QPointF>> linePieces(const QVector<QPointF>& line,
                                                 const std::vector<qsizetype>& starts);

// One-pixel-wide rectangles of columns to fill in one colour.
struct QcpColumnFill {
    QVector<QRectF> rects;
    QColor colour;
};

// Fills each set of rectangles in turn, the same pixels as
// QPainter::drawRects without a pen. On a raster painter without scaling
// neighbouring columns of the same rows are joined, and tall strokes are
// written into one image of their bounding box and drawn at once.
void fillColumnRects(QPainter* painter, const std::vector<QcpColumnFill>& fills);
