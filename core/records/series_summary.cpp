#include "records/series_summary.h"

#include "records/large_array.h"
#include "records/side_by_side.h"
#include "records/statistics_lanes.h"

#include <algorithm>

void SeriesSummary::addBlock(RunExtremes& run, const Block& block, qsizetype start)
{
    if (block.lowAt == kNone)
        return;
    // The earlier of the two first, so that ties still go to the first value.
    if (block.lowAt <= block.highAt) {
        run.add(block.low, start + block.lowAt);
        run.add(block.high, start + block.highAt);
    } else {
        run.add(block.high, start + block.highAt);
        run.add(block.low, start + block.lowAt);
    }
}

SeriesSummary::Block SeriesSummary::summariseBlock(const double* values)
{
    // One pass: the lanes' statistics, and where each lane's extremes
    // first stand.
    StatisticsLanes lanes;
    for (qsizetype i = 0; i < kBase; i += StatisticsLanes::kWidth)
        lanes.take<true>(values + i);
    const SeriesStatistics statistics = lanes.statistics();
    Block block{0.0, 0.0, statistics.sum, kNone, kNone, static_cast<quint32>(statistics.count)};
    if (block.count == 0)
        return block;
    // A value equal to the extreme is one (0 and -0 are equal): the first
    // of them is the block's, and its own value is kept. When the numbers
    // are all one infinity, they never beat that side's starting extreme;
    // then the lowest and the highest are the same first number.
    const qsizetype lowAt = lanes.lowAt(statistics.min);
    const qsizetype highAt = lanes.highAt(statistics.max);
    block.lowAt = static_cast<quint32>(lowAt >= 0 ? lowAt : highAt);
    block.highAt = static_cast<quint32>(highAt >= 0 ? highAt : lowAt);
    block.low = values[block.lowAt];
    block.high = values[block.highAt];
    return block;
}

SeriesSummary::Block SeriesSummary::summariseBlock(ValueSpan values, size_t first)
{
    if (const double* doubles = values.doubles())
        return summariseBlock(doubles + first);
    double decoded[kBase];
    values.decode(first, kBase, decoded);
    return summariseBlock(decoded);
}

void SeriesSummary::layOut(qsizetype count, qsizetype room)
{
    size_ = count;
    room_ = room;
    levelStart_.assign(1, 0);
    for (auto n = static_cast<size_t>(room) / kBase; n > 0; n /= kFanOut) {
        levelStart_.push_back(levelStart_.back() + n);
        if (n < 2)
            break;
    }
}

void SeriesSummary::build(ValueSpan values)
{
    const auto count = static_cast<qsizetype>(values.size());
    layOut(count, count);
    const size_t total = blockCount();
    // Shared memory may be read through a copy; memory of its own is kept.
    if (!storage_ || storage_.use_count() > 1 || storage_->capacity() > 2 * total + kBase)
        storage_ = std::make_shared<BlockArray>();
    storage_->resize(total);
    populateArray(storage_->data(), total * sizeof(Block));
    blocks_ = storage_->data();
    fill(values, 0, 0);
}

void SeriesSummary::extend(ValueSpan values)
{
    const qsizetype from = size_;
    const auto count = static_cast<qsizetype>(values.size());
    if (count <= from)
        return;
    const size_t builtLevels = levels();
    if (count > room_) {
        // The levels move apart: the blocks built so far go to their new
        // places in memory of this summary's own.
        const std::vector<size_t> before = levelStart_;
        const Block* const old = blocks_;
        auto storage = std::make_shared<BlockArray>();
        layOut(from, count + count / 8 + kBase);
        storage->resize(blockCount());
        qsizetype size = kBase;
        for (size_t index = 0; index + 1 < before.size(); ++index, size *= kFanOut) {
            const auto built = static_cast<size_t>(from / size);
            std::copy(old + before[index], old + before[index] + built,
                      storage->data() + levelStart_[index]);
        }
        storage_ = std::move(storage);
        blocks_ = storage_->data();
    }
    size_ = count;
    fill(values, from, builtLevels);
}

void SeriesSummary::buildSeveral(std::span<SeriesSummary> summaries,
                                 std::span<const ValueSpan> values)
{
    auto storage = std::make_shared<BlockArray>();
    std::vector<size_t> first;
    size_t total = 0;
    for (size_t k = 0; k < summaries.size(); ++k) {
        const auto count = static_cast<qsizetype>(values[k].size());
        summaries[k].layOut(count, count);
        first.push_back(total);
        total += summaries[k].blockCount();
    }
    storage->resize(total);
    populateArray(storage->data(), total * sizeof(Block));
    for (size_t k = 0; k < summaries.size(); ++k) {
        summaries[k].storage_ = storage;
        summaries[k].blocks_ = storage->data() + first[k];
    }

    const size_t threads =
        std::clamp<size_t>(usableCores(), 1, std::max<size_t>(1, summaries.size()));
    runSideBySide(threads, [&](size_t t) {
        for (size_t k = t; k < summaries.size(); k += threads)
            summaries[k].fill(values[k], 0, 0);
    });
}

void SeriesSummary::fill(ValueSpan values, qsizetype from, size_t builtLevels)
{
    const auto count = static_cast<size_t>(values.size());
    // The first block to build on a level: those the values up to `from`
    // close are built, on the levels that were there already.
    const auto firstToBuild = [from, builtLevels](size_t index, qsizetype size) {
        return index < builtLevels ? static_cast<size_t>(from / size) : 0;
    };
    for (size_t b = firstToBuild(0, kBase); b < count / kBase; ++b)
        blocks_[b] = summariseBlock(values, b * kBase);

    qsizetype size = kBase;
    for (size_t index = 1; index < levels(); ++index) {
        const Block* const lower = level(index - 1);
        Block* const blocks = blocks_ + levelStart_[index];
        const auto fullSize = static_cast<size_t>(size * kFanOut);
        for (size_t b = firstToBuild(index, size * kFanOut); b < count / fullSize; ++b) {
            Block whole{0.0, 0.0, 0.0, kNone, kNone, 0};
            for (qsizetype part = 0; part < kFanOut; ++part) {
                const Block& piece = lower[b * kFanOut + static_cast<size_t>(part)];
                whole.sum += piece.sum;
                whole.count += piece.count;
                if (piece.lowAt == kNone)
                    continue;
                const auto offset = static_cast<quint32>(part * size);
                // Strictly beyond, so that ties stay with the earlier part.
                if (whole.lowAt == kNone || piece.low < whole.low) {
                    whole.low = piece.low;
                    whole.lowAt = offset + piece.lowAt;
                }
                if (whole.highAt == kNone || piece.high > whole.high) {
                    whole.high = piece.high;
                    whole.highAt = offset + piece.highAt;
                }
            }
            blocks[b] = whole;
        }
        size *= kFanOut;
    }
}

template <typename Run, typename Blocks>
void SeriesSummary::walk(ValueSpan values, qsizetype from, qsizetype to, const Run& run,
                         const Blocks& block) const
{
    to = std::min(to, static_cast<qsizetype>(values.size()));
    // Blocks only where they describe these very values.
    const bool summarised = levels() > 0 && static_cast<qsizetype>(values.size()) == size_;
    qsizetype i = std::max<qsizetype>(from, 0);
    while (i < to) {
        if (!summarised || i % kBase != 0 || to - i < kBase) {
            const qsizetype end = summarised ? std::min(to, (i / kBase + 1) * kBase) : to;
            run(i, end);
            i = end;
            continue;
        }
        // The largest block that starts here and ends within the run.
        size_t index = 0;
        qsizetype size = kBase;
        while (index + 1 < levels() && i % (size * kFanOut) == 0 && to - i >= size * kFanOut) {
            ++index;
            size *= kFanOut;
        }
        block(level(index)[i / size], i);
        i += size;
    }
}

RunExtremes SeriesSummary::extremes(ValueSpan values, qsizetype from, qsizetype to) const
{
    RunExtremes extremes;
    walk(
        values, from, to,
        [&extremes, values](qsizetype a, qsizetype b) {
            for (qsizetype i = a; i < b; ++i)
                extremes.add(values[static_cast<size_t>(i)], i);
        },
        [&extremes](const Block& block, qsizetype start) { addBlock(extremes, block, start); });
    return extremes;
}

SeriesStatistics SeriesSummary::statistics(ValueSpan values, qsizetype from, qsizetype to) const
{
    SeriesStatistics statistics;
    walk(
        values, from, to,
        [&statistics, values](qsizetype a, qsizetype b) {
            statistics.add(
                statisticsOf(values.subspan(static_cast<size_t>(a), static_cast<size_t>(b - a))));
        },
        [&statistics](const Block& block, qsizetype) {
            if (block.count > 0)
                statistics.add({block.count, block.low, block.high, block.sum});
        });
    return statistics;
}

qsizetype SeriesSummary::memoryUsed() const
{
    // A share of shared memory; memory of its own may hold room to spare.
    const size_t blocks = storage_.use_count() == 1 ? storage_->capacity() : blockCount();
    return static_cast<qsizetype>(blocks) * qsizetype(sizeof(Block));
}
