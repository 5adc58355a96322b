#pragma once

#include "records/record_numbers.h"
#include "records/record_set.h"
#include "records/text_number.h"
#include "records/time_stamp.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#ifdef __SSE2__
// Bit i set where byte i of the 16 or 64 bytes at `at` is `c`.
inline unsigned byteMatches16(const char* at, char c)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
}
inline std::uint64_t byteMatches64(const char* at, char c)
{
    return std::uint64_t(byteMatches16(at, c)) | std::uint64_t(byteMatches16(at + 16, c)) << 16 |
           std::uint64_t(byteMatches16(at + 32, c)) << 32 |
           std::uint64_t(byteMatches16(at + 48, c)) << 48;
}
#endif

// One line of a record file taken apart in a single pass over its bytes:
// the pass that looks for the line's end (a carriage return) also notes
// the TABs that cut it into fields, 64 bytes at a time.
class RecordLine {
public:
    // Takes apart the line that starts at `begin` and ends at the first
    // carriage return before `end`, or at `end`; returns where it ends.
    const char* scan(const char* begin, const char* end)
    {
        tabs_ = 0;
        begin_ = begin;
        const char* at = begin;
#ifdef __SSE2__
        // Most lines fit in 64 bytes: their TABs are then taken from one
        // mask, in as many steps as the line has fields.
        for (; end - at >= 64; at += 64) {
            if (takeBlock(at, byteMatches64(at, '\r'), byteMatches64(at, '\t')))
                return end_;
        }
        for (; end - at >= 16; at += 16) {
            if (takeBlock(at, byteMatches16(at, '\r'), byteMatches16(at, '\t')))
                return end_;
        }
#endif
        for (; at < end && *at != '\r'; ++at) {
            if (*at == '\t' && tabs_ < MaxTabs)
                tab_[tabs_++] = at;
        }
        return end_ = at;
    }

    // A line is a record when it holds at least one TAB.
    bool isRecord() const
    {
        return tabs_ > 0;
    }

    // The bytes of the time label.
    size_t labelSize() const
    {
        return tabs_ < 2 ? 0 : static_cast<size_t>((tabs_ > 2 ? tab_[2] : end_) - tab_[0] - 1);
    }

    // Appends the time label (the date, a blank, the time) to `bytes`;
    // nothing when the line has no time field.
    void appendLabel(LabelBytes& bytes) const
    {
        if (tabs_ < 2)
            return;
        // The date and the time stand side by side in the line, parted by
        // a TAB: one copy takes both.
        const char* first = tab_[0] + 1;
        const char* last = tabs_ > 2 ? tab_[2] : end_;
        const size_t at = bytes.size();
        bytes.insert(bytes.end(), first, last);
        bytes[at + static_cast<size_t>(tab_[1] - first)] = ' ';
    }

    // The date and time fields as a time stamp; kNoTime when the line has
    // no time field or they are no date and time.
    TimeStamp timeStamp() const
    {
        return tabs_ >= 2 ? timeStampOf(field(1), field(2)) : kNoTime;
    }

    // The same when the date and time fields are in the recorder's own
    // form, which the label is the stamp written out of; kNoTime otherwise.
    TimeStamp exactTimeStamp() const
    {
        return tabs_ >= 2 ? exactTimeStampOf(field(1), field(2)) : kNoTime;
    }

    // The first field, the record number (see RecordNumbers::numberOf).
    std::string_view numberField() const
    {
        return field(0);
    }

    // The text of the field of `series`; empty (reading 0) when the line
    // lacks it.
    std::string_view valueField(int series) const
    {
        const int index = FirstValueField + series;
        return tabs_ >= index ? field(index) : std::string_view();
    }

private:
    // Fields: number, date, time, then the six series; what follows the
    // ninth field's closing TAB is ignored.
    static constexpr int FirstValueField = 3;
    static constexpr int MaxTabs = FirstValueField + SeriesCount;

    // Field `index` (from 0), which the line must have.
    std::string_view field(int index) const
    {
        const char* first = index == 0 ? begin_ : tab_[index - 1] + 1;
        const char* last = index < tabs_ ? tab_[index] : end_;
        return std::string_view(first, static_cast<size_t>(last - first));
    }

#ifdef __SSE2__
    // Notes the TABs of a block of bytes from `at` (bit i of a mask stands
    // for byte i) up to its first CR; true when that CR ends the line.
    template <typename Mask> bool takeBlock(const char* at, Mask crs, Mask tabs)
    {
        if (crs != 0)
            tabs &= (crs & (Mask(0) - crs)) - 1; // only the TABs before the first CR
        for (; tabs != 0 && tabs_ < MaxTabs; tabs &= tabs - 1)
            tab_[tabs_++] = at + std::countr_zero(tabs);
        if (crs == 0)
            return false;
        end_ = at + std::countr_zero(crs);
        return true;
    }
#endif

    const char* begin_ = nullptr;
    const char* end_ = nullptr;
    const char* tab_[MaxTabs] = {};
    int tabs_ = 0;
};

// Counts the record lines (those that hold a TAB) ended by a carriage
// return in the bytes. Bytes read in stretches are counted stretch by
// stretch: `tabInLine` carries whether the line under way so far holds a
// TAB; it starts false, and at the end tells whether a last line without
// an end is a record.
inline qsizetype countRecordLines(const char* begin, const char* end, bool& tabInLine)
{
    qsizetype count = 0;
    const char* at = begin;
#ifdef __SSE2__
    for (; end - at >= 64; at += 64) {
        std::uint64_t crs = byteMatches64(at, '\r');
        std::uint64_t tabs = byteMatches64(at, '\t');
        for (; crs != 0; crs &= crs - 1) {
            const std::uint64_t line = crs ^ (crs - 1); // bits up to the first CR left
            count += tabInLine || (tabs & line) != 0 ? 1 : 0;
            tabInLine = false;
            tabs &= ~line;
        }
        tabInLine = tabInLine || tabs != 0;
    }
#endif
    for (; at < end; ++at) {
        if (*at == '\t') {
            tabInLine = true;
        } else if (*at == '\r') {
            count += tabInLine ? 1 : 0;
            tabInLine = false;
        }
    }
    return count;
}
