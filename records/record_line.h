#pragma once

#include "records/record_set.h"
#include "records/text_number.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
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
        const char* at = begin;
#ifdef __SSE2__
        // Most lines fit in 64 bytes: their TABs are then taken from one
        // mask, in as many steps as the line has fields.
        for (; end - at >= 64; at += 64) {
            if (takeBlock(at, matches64(at, '\r'), matches64(at, '\t')))
                return end_;
        }
        for (; end - at >= 16; at += 16) {
            if (takeBlock(at, matches16(at, '\r'), matches16(at, '\t')))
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

    // The value of `series`; 0 when the line lacks its field.
    double value(int series) const
    {
        const int index = FirstValueField + series;
        return tabs_ >= index ? TextToNumber(field(index)) : 0.0;
    }

private:
    // Fields: number, date, time, then the six series; what follows the
    // ninth field's closing TAB is ignored.
    static constexpr int FirstValueField = 3;
    static constexpr int MaxTabs = FirstValueField + SeriesCount;

    // Field `index` (from 0), which the line must have.
    std::string_view field(int index) const
    {
        const char* first = tab_[index - 1] + 1;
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

    // Bit i set where byte i of the 16 or 64 bytes at `at` is `c`.
    static unsigned matches16(const char* at, char c)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
    }
    static std::uint64_t matches64(const char* at, char c)
    {
        return std::uint64_t(matches16(at, c)) | std::uint64_t(matches16(at + 16, c)) << 16 |
               std::uint64_t(matches16(at + 32, c)) << 32 |
               std::uint64_t(matches16(at + 48, c)) << 48;
    }
#endif

    const char* end_ = nullptr;
    const char* tab_[MaxTabs] = {};
    int tabs_ = 0;
};

// Carriage returns in the bytes: one per line end.
inline qsizetype CountCarriageReturns(const char* begin, const char* end)
{
    qsizetype count = 0;
    const char* at = begin;
#ifdef __SSE2__
    // Each byte lane counts its CRs (a match is -1) for up to 255 blocks,
    // then the lanes are summed.
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - at >= 16) {
        __m128i lanes = _mm_setzero_si128();
        for (int blocks = 0; blocks < 255 && end - at >= 16; ++blocks, at += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, cr));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; at < end; ++at)
        count += *at == '\r' ? 1 : 0;
    return count;
}

// Whether the bytes end with a line that has no line end, which counts as
// a line too (a line feed right after the last CR belongs to its end).
inline bool EndsInsideLine(const char* begin, const char* end)
{
    const auto* lastEnd =
        static_cast<const char*>(memrchr(begin, '\r', static_cast<size_t>(end - begin)));
    const char* tail = lastEnd ? lastEnd + 1 : begin;
    if (lastEnd && tail < end && *tail == '\n')
        ++tail;
    return tail < end;
}
