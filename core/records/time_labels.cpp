/*
 * Keeps a text only for a label that cannot be made again from its stamp: a lookup first asks
 * whether the record has a kept text and otherwise writes out the stamp. Labels come one at a
 * time, from another list, or from parts filled separately and joined in one go. Whichever way
 * they come, kept ones are noted through markKept() in rising record order, which the binary
 * search in keptIndexOf() relies on.
 */
#include "records/time_labels.h"

#include <algorithm>

void TimeLabels::append(std::string_view bytes)
{
    kept_.append(bytes);
    markKept(count_++, keptAt_, keptPrefix_);
}

void TimeLabels::append(const QString& text)
{
    append(std::string_view(text.toLocal8Bit()));
}

bool TimeLabels::hasRoomFor(const TimeLabels& more) const
{
    // Asks for one keptAt_ entry per kept text of `more`, the most it can need: texts that extend
    // the prefix take none.
    return kept_.hasRoomFor(more.kept_) &&
           keptAt_.capacity() >= keptAt_.size() + static_cast<size_t>(more.keptCount());
}

void TimeLabels::makeRoomFor(const TimeLabels& more)
{
    kept_.makeRoomFor(more.kept_);
    const size_t wanted = keptAt_.size() + static_cast<size_t>(more.keptCount());
    keptAt_.reserve(wanted + wanted / 8);
}

void TimeLabels::appendList(const TimeLabels& more)
{
    if (!hasRoomFor(more))
        makeRoomFor(more);
    kept_.appendList(more.kept_);
    // The prefix of `more` has no entries of its own, so its indices are spelled out first to keep
    // the order rising. count_ is the offset in both loops and may grow only after them.
    for (qsizetype i = 0; i < more.keptPrefix_; ++i)
        markKept(count_ + i, keptAt_, keptPrefix_);
    for (const qsizetype i : more.keptAt_)
        markKept(count_ + i, keptAt_, keptPrefix_);
    count_ += more.count_;
}

LabelBytes& TimeLabels::Part::roomFor(size_t bytes)
{
    if (chunks.empty() || chunks.back().capacity() - chunks.back().size() < bytes) {
        // Each chunk a quarter of those before: the room left unused at the
        // end stays a small share, and is given back by finishParts().
        constexpr size_t FirstChunkBytes = 4096;
        size_t before = 0;
        for (const LabelBytes& chunk : chunks)
            before += chunk.size();
        chunks.emplace_back();
        // After 40000 bytes the next chunk gets 10000; a single larger text gets a chunk of its
        // own size.
        chunks.back().reserve(std::max({bytes, FirstChunkBytes, before / 4}));
        chunkFirst.push_back(static_cast<qsizetype>(ends.size()));
    }
    return chunks.back();
}

void TimeLabels::finishParts(std::vector<Part>& parts, std::span<const qsizetype> firstRecord)
{
    count_ = 0;
    keptPrefix_ = 0;
    keptAt_.clear();
    // The ends in one array of just their size: each part's grew by
    // doubling, and its room to spare would be held for good.
    size_t keptTexts = 0;
    for (const Part& part : parts)
        keptTexts += part.ends.size();
    std::vector<LabelBytes> chunks;
    std::vector<qsizetype> firstText;
    LabelEnds ends;
    ends.reserve(keptTexts);
    for (size_t k = 0; k < parts.size(); ++k) {
        Part& part = parts[k];
        for (size_t c = 0; c < part.chunks.size(); ++c) {
            chunks.push_back(std::move(part.chunks[c]));
            // chunkFirst counts within the part, so the texts of earlier parts are added: 30 after
            // 100 texts becomes 130. This must come before the part's own ends are inserted.
            firstText.push_back(static_cast<qsizetype>(ends.size()) + part.chunkFirst[c]);
        }
        ends.insert(ends.end(), part.ends.begin(), part.ends.end());
        // Swapping with an empty array frees the memory at once, where clear() would hold it.
        LabelEnds().swap(part.ends);
        for (qsizetype i = 0; i < part.keptPrefix; ++i)
            markKept(firstRecord[k] + i, keptAt_, keptPrefix_);
        for (const qsizetype i : part.keptAt)
            markKept(firstRecord[k] + i, keptAt_, keptPrefix_);
        count_ = firstRecord[k] + part.count;
    }
    if (chunks.empty()) {
        chunks.emplace_back();
        firstText.push_back(0);
    }
    kept_.adoptParts(std::move(chunks), firstText, std::move(ends));
}

qsizetype TimeLabels::keptIndexOf(qsizetype i) const
{
    if (i < keptPrefix_)
        return i;
    // With a prefix of 3 and keptAt_ {7, 9}, record 9 has text 3 + 1 = 4, while record 8 finds 9
    // and is a made one.
    const auto at = std::lower_bound(keptAt_.begin(), keptAt_.end(), i);
    if (at == keptAt_.end() || *at != i)
        return -1;
    return keptPrefix_ + (at - keptAt_.begin());
}

QString TimeLabels::at(qsizetype i, StampSpan stamps) const
{
    const qsizetype kept = keptIndexOf(i);
    if (kept >= 0)
        return kept_.at(kept);
    const TimeLabelText text = timeLabelOf(stamps[static_cast<size_t>(i)]);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string TimeLabels::bytesAt(qsizetype i, StampSpan stamps) const
{
    const qsizetype kept = keptIndexOf(i);
    if (kept >= 0)
        return std::string(kept_.bytesAt(kept));
    const TimeLabelText text = timeLabelOf(stamps[static_cast<size_t>(i)]);
    return std::string(text.data(), text.size());
}

qsizetype TimeLabels::memoryUsed() const
{
    return kept_.memoryUsed() +
           static_cast<qsizetype>(keptAt_.capacity()) * qsizetype(sizeof(qsizetype));
}
