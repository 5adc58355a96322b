#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

// The lowest and highest value of a run of points, with their indices.
// Missing values (NaN) never count; a run of nothing else is empty. Ties
// go to the first point.
struct RunExtremes {
    qsizetype lowAt = -1;
    qsizetype highAt = -1;
    double low = 0.0;
    double high = 0.0;

    bool isEmpty() const { return lowAt < 0; }
    void add(double value, qsizetype at)
    {
        if (value != value) // NaN
            return;
        if (lowAt < 0) {
            low = high = value;
            lowAt = highAt = at;
            return;
        }
        if (value < low) {
            low = value;
            lowAt = at;
        }
        if (value > high) {
            high = value;
            highAt = at;
        }
    }
};

// A summary of one series for drawing: the lowest and highest value of
// every block of 64 points, of every 4 such blocks, of every 4 of those,
// and so on, each with where it lies. Built once per binding in one pass
// (about 0.5 bytes per point), it gives the extremes of any run of points
// by visiting at most a few dozen blocks and the points at the run's two
// ragged ends, so drawing costs the same at any number of points.
class QcpMinMaxPyramid {
public:
    // Summarises `values`, which the later calls of extremes() must pass again.
    void build(std::span<const double> values);

    // Extremes of values[from, to).
    RunExtremes extremes(std::span<const double> values, qsizetype from, qsizetype to) const;

    // The lowest and highest finite value of the whole series; low > high
    // when there is none.
    double finiteLow() const { return finiteLow_; }
    double finiteHigh() const { return finiteHigh_; }

    qsizetype memoryUsed() const;

private:
    // Offsets of the extremes from the block's first point; kNone in both
    // for a block of missing values.
    struct Block {
        double low;
        double high;
        quint32 lowAt;
        quint32 highAt;
    };
    static constexpr qsizetype kBase = 64;
    static constexpr qsizetype kFanOut = 4;
    static constexpr quint32 kNone = 0xFFFFFFFFu;

    static void addBlock(RunExtremes& run, const Block& block, qsizetype start);

    std::vector<std::vector<Block>> levels_;
    double finiteLow_ = 0.0;
    double finiteHigh_ = -1.0;
};
