#pragma once

#include "records/series_statistics.h"
#include "records/uncleared_allocator.h"
#include "records/value_span.h"

#include <QtGlobal>
#include <memory>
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

// A summary of one series: for every block of 64 values, of every 4 such
// blocks, of every 4 of those and so on, the lowest and highest value with
// where they lie, and the count and sum of the values that are numbers.
// Built in one pass (under a byte per value), it answers the extremes or
// the statistics of any run of values by visiting a few dozen blocks and
// the values at the run's two ragged ends, so drawing and summing a view
// cost the same at any number of values. Blocks start at the array's first
// value, so a stretch of the array is answered from the same summary.
class SeriesSummary {
public:
    // Summarises `values`, which the later queries must pass again. The
    // memory of an earlier summary is kept unless it is far too large or
    // shared with other summaries.
    void build(ValueSpan values);

    // Summarises the values appended to those summarised: `values` begins
    // with them. Only the blocks the new values close are built, so a
    // followed file's appended record costs the same at any size; room for
    // more blocks is made an eighth at a time. Blocks a copy of this summary
    // reads are never written.
    void extend(ValueSpan values);

    // Summarises values[k] into summaries[k], side by side on the
    // processor's cores, all in one array of memory. A record set's six
    // summaries are each under a huge page at a million values, and would
    // each be brought in small page by small page, which costs about as
    // much as building them; together they span huge pages. Copies of a
    // summary share its memory, which a later build() never writes.
    static void buildSeveral(std::span<SeriesSummary> summaries, std::span<const ValueSpan> values);

    // Values in each of the smallest blocks; those blocks start at every
    // multiple of it.
    static constexpr qsizetype kBlockSize = 64;

    // The number of values summarised.
    qsizetype size() const { return size_; }

    // Extremes and statistics of values[from, to).
    RunExtremes extremes(ValueSpan values, qsizetype from, qsizetype to) const;
    SeriesStatistics statistics(ValueSpan values, qsizetype from, qsizetype to) const;

    qsizetype memoryUsed() const;

private:
    // Offsets of the extremes from the block's first value; kNone in both
    // for a block without numbers.
    struct Block {
        double low;
        double high;
        double sum;
        quint32 lowAt;
        quint32 highAt;
        quint32 count;
    };
    static constexpr qsizetype kBase = kBlockSize;
    static constexpr qsizetype kFanOut = 4;
    static constexpr quint32 kNone = 0xFFFFFFFFu;

    static void addBlock(RunExtremes& run, const Block& block, qsizetype start);
    // The block of the kBase values from `values` on.
    static Block summariseBlock(const double* values);
    // The same for those from values[first] on.
    static Block summariseBlock(ValueSpan values, size_t first);
    // Goes over values[from, to) in order: run(a, b) for each stretch not
    // covered by a whole block, block(b, start) for the largest blocks
    // that lie within. Values that are not the summarised ones are all
    // visited one by one.
    template <typename Run, typename Blocks>
    void walk(ValueSpan values, qsizetype from, qsizetype to, const Run& run,
              const Blocks& block) const;

    using BlockArray = std::vector<Block, UnclearedAllocator<Block>>;

    // Lays out the levels for `count` values with room for `room` of them
    // (at least `count`): levelStart_ and size_.
    void layOut(qsizetype count, qsizetype room);
    // Fills the blocks that the values from `from` on close, on the first
    // `builtLevels` levels, whose blocks of values[0, from) are built, and
    // every block of the levels above.
    void fill(ValueSpan values, qsizetype from, size_t builtLevels);

    // The blocks of every level in one array, the smallest blocks first,
    // from blocks_ on in storage_: an array of this summary's own, or one
    // shared with those built beside it. One allocation, brought in whole
    // instead of page by page.
    std::shared_ptr<BlockArray> storage_;
    Block* blocks_ = nullptr;
    // Where each level's blocks start from blocks_ on, and where the last
    // ends; each level has room for the blocks of room_ values.
    std::vector<size_t> levelStart_;
    qsizetype room_ = 0;
    qsizetype size_ = 0;

    const Block* level(size_t index) const { return blocks_ + levelStart_[index]; }
    size_t levels() const { return levelStart_.empty() ? 0 : levelStart_.size() - 1; }
    size_t blockCount() const { return levelStart_.empty() ? 0 : levelStart_.back(); }
};
