/*
 * Every full block of points is reduced to its lowest and highest value, so that a run can later
 * be answered from the largest blocks that fit in it. build() works upwards, merging four blocks
 * of one level into one of the next through addBlock(), and extremes() walks a run from left to
 * right, reading single points where no whole block fits. Blocks hold offsets, so addBlock() needs
 * the index of the block's own first point to turn them back into indices.
 */
#include "platform/chart_qcp/qcp_min_max_pyramid.h"

#include <cmath>
#include <limits>

void QcpMinMaxPyramid::addBlock(RunExtremes& run, const Block& block, qsizetype start)
{
    if (block.lowAt == kNone)
        return;
    // The earlier of the two first, so that ties still go to the first point.
    if (block.lowAt <= block.highAt) {
        run.add(block.low, start + block.lowAt);
        run.add(block.high, start + block.highAt);
    } else {
        run.add(block.high, start + block.highAt);
        run.add(block.low, start + block.lowAt);
    }
}

void QcpMinMaxPyramid::build(std::span<const double> values)
{
    levels_.clear();
    finiteLow_ = std::numeric_limits<double>::infinity();
    finiteHigh_ = -finiteLow_;
    const auto count = static_cast<qsizetype>(values.size());
    for (const double v : values) {
        // Infinities are skipped here but still count in the blocks, as RunExtremes::add() drops
        // only NaN.
        if (std::isfinite(v)) {
            finiteLow_ = std::min(finiteLow_, v);
            finiteHigh_ = std::max(finiteHigh_, v);
        }
    }

    const auto toBlock = [](const RunExtremes& run, qsizetype start) {
        if (run.isEmpty())
            return Block{0.0, 0.0, kNone, kNone};
        return Block{run.low, run.high, static_cast<quint32>(run.lowAt - start),
                     static_cast<quint32>(run.highAt - start)};
    };
    // Only full blocks are kept: 1000 points give 15 blocks of 64, then 3 of 256, and the last 40
    // points belong to none.
    std::vector<Block> level(static_cast<size_t>(count / kBase));
    for (size_t b = 0; b < level.size(); ++b) {
        const auto start = static_cast<qsizetype>(b) * kBase;
        RunExtremes run;
        for (qsizetype i = start; i < start + kBase; ++i)
            run.add(values[static_cast<size_t>(i)], i);
        level[b] = toBlock(run, start);
    }
    qsizetype size = kBase;
    while (level.size() >= 2) {
        std::vector<Block> upper(level.size() / kFanOut);
        for (size_t b = 0; b < upper.size(); ++b) {
            const auto start = static_cast<qsizetype>(b) * size * kFanOut;
            RunExtremes run;
            for (qsizetype part = 0; part < kFanOut; ++part)
                addBlock(run, level[b * kFanOut + static_cast<size_t>(part)], start + part * size);
            upper[b] = toBlock(run, start);
        }
        levels_.push_back(std::move(level));
        level = std::move(upper);
        size *= kFanOut;
    }
    // A last level of one block is kept; two or three blocks give an empty upper level, which is
    // not.
    if (!level.empty())
        levels_.push_back(std::move(level));
}

RunExtremes QcpMinMaxPyramid::extremes(std::span<const double> values, qsizetype from,
                                       qsizetype to) const
{
    RunExtremes run;
    to = std::min(to, static_cast<qsizetype>(values.size()));
    qsizetype i = std::max<qsizetype>(from, 0);
    while (i < to) {
        if (levels_.empty() || i % kBase != 0 || to - i < kBase) {
            run.add(values[static_cast<size_t>(i)], i);
            ++i;
            continue;
        }
        // The largest block that starts here and ends within the run.
        size_t level = 0;
        qsizetype size = kBase;
        // For all of 1000 points this takes three blocks of 256; at 768 only 232 points remain, so
        // three blocks of 64 follow, then 40 single points.
        while (level + 1 < levels_.size() && i % (size * kFanOut) == 0 &&
               to - i >= size * kFanOut) {
            ++level;
            size *= kFanOut;
        }
        addBlock(run, levels_[level][static_cast<size_t>(i / size)], i);
        i += size;
    }
    return run;
}

qsizetype QcpMinMaxPyramid::memoryUsed() const
{
    qsizetype bytes = 0;
    for (const auto& level : levels_)
        bytes += static_cast<qsizetype>(level.capacity() * sizeof(Block));
    return bytes;
}
