#pragma once

#include "records/uncleared_allocator.h"

#include <QString>
#include <span>
#include <string_view>
#include <vector>

// The bytes of a stretch of labels; room made for them is left unset.
using LabelBytes = std::vector<char, UnclearedAllocator<char>>;
// The end of each text, counted from the start of its part.
using LabelEnds = std::vector<qsizetype, UnclearedAllocator<qsizetype>>;

// A list of many short texts stored as byte buffers and an end offset per
// text, so that a million time labels cost a few bytes each instead of a
// heap block each. Texts are kept as the bytes the file held (the locale's
// encoding) and decoded when shown.
//
// The bytes may lie in several parts, each a stretch of the list, so that
// threads can fill the stretches side by side and a part that is full need
// not be moved; each text's end is counted from the start of its own part.
class LabelList {
public:
    LabelList();
    LabelList(const LabelList&) = default;
    LabelList& operator=(const LabelList&) = default;
    // A list moved from is left empty but usable.
    LabelList(LabelList&& other) noexcept : LabelList() { swap(other); }
    LabelList& operator=(LabelList&& other) noexcept
    {
        LabelList taken(std::move(other));
        swap(taken);
        return *this;
    }
    void swap(LabelList& other) noexcept
    {
        parts_.swap(other.parts_);
        partFirst_.swap(other.partFirst_);
        ends_.swap(other.ends_);
    }

    qsizetype size() const { return static_cast<qsizetype>(ends_.size()); }
    bool isEmpty() const { return ends_.empty(); }

    void reserve(qsizetype count, qsizetype bytes);
    // Empties the list into one part; the memory is kept for what comes next.
    void clear();
    void append(std::string_view bytes);
    void append(const QString& text);
    // Whether the texts of `more` can be appended without moving the memory.
    bool hasRoomFor(const LabelList& more) const;
    // Makes that room, and an eighth more of texts and bytes to spare.
    void makeRoomFor(const LabelList& more);
    // Appends the texts of `more`, making room first where there is none.
    void appendList(const LabelList& more);

    // Appends bytes to the text being built; finishText() closes it.
    void appendPart(std::string_view bytes)
    {
        parts_.back().bytes.insert(parts_.back().bytes.end(), bytes.begin(), bytes.end());
    }
    void finishText() { ends_.push_back(static_cast<qsizetype>(parts_.back().bytes.size())); }

    // Filled in stretches: the list becomes `parts` (at least one), each
    // the bytes of texts from firstText[k] on, whose ends, all parts' in
    // order, are `ends`.
    void adoptParts(std::vector<LabelBytes>&& parts, std::span<const qsizetype> firstText,
                    LabelEnds&& ends);

    std::string_view bytesAt(qsizetype i) const;
    QString at(qsizetype i) const;

    // A copy of texts [first, first + count).
    LabelList mid(qsizetype first, qsizetype count) const;

    // Bytes of memory held by the list.
    qsizetype memoryUsed() const;

private:
    struct Part {
        LabelBytes bytes;
    };

    // Bytes of all texts.
    size_t byteCount() const;

    std::vector<Part> parts_;          // never empty
    std::vector<qsizetype> partFirst_; // first text of each part; [0] is 0
    LabelEnds ends_;
};
