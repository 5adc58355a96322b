/*
 * Sorts each record of a quantity into in band, above, below, in transition or without a time, and
 * turns the records out of band into a list of excursions with totals. Set-value changes come
 * first, each with the record where PV settled; the records between are excused as transition. The
 * rest are judged against the band with hysteresis, then joined into runs, merged, measured and
 * filtered. The states are shared by these passes, so their order matters.
 */
#include "review/excursions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kDay = qint64(24) * 3600;

// Marks the records from each set-value change on as in transition until
// PV has settled, or the next change comes.
void markTransitions(const SetValueChanges& changes, std::vector<BandState>& states)
{
    // The settled record itself is no longer in transition. If PV never settled, settled is the
    // stretch's end and the whole stretch is marked. Records without a time keep that state, so
    // that countTime adds no seconds for them.
    for (const SetValueChange& change : changes.changes) {
        for (size_t k = change.first; k < change.settled; ++k) {
            if (states[k] != BandState::NoTime)
                states[k] = BandState::Transition;
        }
    }
}

// Adds the time record k stands for, and the time after it not assessed,
// to the totals of its state.
void countTime(BandTotals& totals, BandState state, const RecordTime& time, size_t k)
{
    // Counted whatever the state, so a gap after a transition or an excursion is not lost from the
    // totals.
    totals.notAssessed += time.unassessedAfter[k];
    switch (state) {
    case BandState::In:
        totals.inBand += time.seconds[k];
        break;
    case BandState::Above:
    case BandState::Below:
        totals.outOfBand += time.seconds[k];
        break;
    case BandState::Transition:
        totals.transition += time.seconds[k];
        break;
    case BandState::NoTime:
        break;
    }
}

Excursion excursionOver(const QuantityColumns& q, ValueSpan otherPv, StampSpan stamps,
                        const RecordTime& time, const ToleranceBand& band, bool above, size_t first,
                        size_t last)
{
    Excursion e;
    e.above = above;
    e.first = static_cast<qsizetype>(first);
    e.last = static_cast<qsizetype>(last);
    e.start = stamps[first];
    // The end is when the last record's time runs out, not its stamp, so an excursion of a single
    // record still has a length.
    e.end = stamps[last] + time.seconds[last];
    e.peakAt = e.first;
    e.peak = q.pv[first];
    for (size_t k = first; k <= last; ++k) {
        e.seconds += time.seconds[k];
        const double pv = q.pv[k];
        // A strict comparison keeps the earliest record when several share the peak.
        if (above ? pv > e.peak : pv < e.peak) {
            e.peak = pv;
            e.peakAt = static_cast<qsizetype>(k);
        }
        e.fromSetValue = std::max(e.fromSetValue, std::abs(pv - q.sv[k]));
        // Merged runs can hold records that are back in band; they count as 0 beyond the limit
        // rather than taking value hours away. 2 degrees beyond for 900 s adds 0.5.
        const double beyond =
            std::max(0.0, above ? pv - band.highAt(q.sv[k]) : band.lowAt(q.sv[k]) - pv);
        e.beyondLimit = std::max(e.beyondLimit, beyond);
        e.valueHours += beyond * static_cast<double>(time.seconds[k]) / 3600.0;
    }
    e.otherPvAtPeak = otherPv[static_cast<size_t>(e.peakAt)];
    e.mvAtPeak = q.mv[static_cast<size_t>(e.peakAt)];
    // Open means that the true start or end may lie unrecorded: the run touches either end of the
    // records, or a break comes just before, within or right after it.
    e.open = first == 0 || time.breakAfter[first - 1] || last + 1 == stamps.size();
    for (size_t k = first; k <= last && !e.open; ++k)
        e.open = time.breakAfter[k];
    return e;
}

} // namespace

SetValueChanges setValueChanges(const QuantityColumns& q, const RecordTime& time,
                                const ToleranceBand& band, qint64 settleSeconds)
{
    const ValueSpan sv = q.sv;
    SetValueChanges found;
    found.records = sv.size();
    size_t count = 0;
    // Any difference from the record before is a change, however small. Record 0 never is one,
    // which lets callers read the SV before a change. Counting first gives the list its full size
    // at once.
    for (size_t k = 1; k < sv.size(); ++k)
        count += sv[k] != sv[k - 1];
    found.changes.resize(count);
    size_t at = 0;
    for (size_t k = 1; k < sv.size(); ++k) {
        if (sv[k] != sv[k - 1])
            found.changes[at++].first = k;
    }
    // A stretch ends where the next change begins, so all the first records must be in place
    // before settling is looked for.
    for (size_t c = 0; c < count; ++c)
        found.changes[c].settled = settledAt(q, time, band, settleSeconds, found.stretchOf(c));
    return found;
}

// Returns the first record of the stay in band that lasts settleSeconds, not the record at which
// that time is reached. With 60 s records and 600 s to settle, a PV in band from record 5 on is
// confirmed at record 14 and gives 5. Leaving the band starts the search afresh; the stretch's end
// as result means not settled.
size_t settledAt(const QuantityColumns& q, const RecordTime& time, const ToleranceBand& band,
                 qint64 settleSeconds, const SetValueStretch& stretch)
{
    size_t candidate = stretch.end;
    qint64 held = 0;
    for (size_t k = stretch.first; k < stretch.end; ++k) {
        if (q.pv[k] < band.lowAt(q.sv[k]) || q.pv[k] > band.highAt(q.sv[k])) {
            candidate = stretch.end;
            continue;
        }
        if (candidate == stretch.end) {
            candidate = k;
            held = 0;
        }
        held += time.seconds[k];
        if (held >= settleSeconds)
            break;
    }
    // In band up to the stretch's end counts as settled, however short.
    return candidate;
}

QuantityReview reviewQuantity(const QuantityColumns& q, ValueSpan otherPv, StampSpan stamps,
                              const RecordTime& time, const ToleranceBand& band,
                              const ExcursionRules& rules)
{
    // For callers that have no changes at hand; one that also wants the set-value steps can find
    // them once and pass them to both.
    return reviewQuantity(q, otherPv, stamps, time, band, rules,
                          setValueChanges(q, time, band, rules.settleSeconds));
}

QuantityReview reviewQuantity(const QuantityColumns& q, ValueSpan otherPv, StampSpan stamps,
                              const RecordTime& time, const ToleranceBand& band,
                              const ExcursionRules& rules, const SetValueChanges& changes)
{
    const size_t count = stamps.size();
    QuantityReview review;
    review.states.assign(count, BandState::In);
    for (size_t k = 0; k < count; ++k) {
        if (stamps[k] == kNoTime)
            review.states[k] = BandState::NoTime;
    }
    markTransitions(changes, review.states);

    // Out of band with hysteresis: once out, PV must come back inside by
    // the hysteresis to be in again.
    // The totals are counted in the same pass, once each state is known.
    BandState side = BandState::In;
    for (size_t k = 0; k < count; ++k) {
        BandState& state = review.states[k];
        // Just transitions and records without a time are marked so far. They also reset the side,
        // so hysteresis does not carry over from an excursion before them.
        if (state != BandState::In) {
            side = BandState::In;
            countTime(review.totals, state, time, k);
            continue;
        }
        const double low = band.lowAt(q.sv[k]);
        const double high = band.highAt(q.sv[k]);
        const double pv = q.pv[k];
        // With a high limit of 27 and a hysteresis of 0.5, a PV of 27.2 goes out, 26.8 is then
        // still above, and 26.5 is in again. Without having been out, 26.8 is in band.
        if (pv > high || (side == BandState::Above && pv > high - rules.hysteresis))
            side = BandState::Above;
        else if (pv < low || (side == BandState::Below && pv < low + rules.hysteresis))
            side = BandState::Below;
        else
            side = BandState::In;
        state = side;
        countTime(review.totals, state, time, k);
    }

    // Runs of one side, merged when close, then the short ones left out.
    std::vector<std::pair<size_t, size_t>> runs[2];
    for (size_t k = 0; k < count;) {
        const BandState state = review.states[k];
        if (state != BandState::Above && state != BandState::Below) {
            ++k;
            continue;
        }
        size_t last = k;
        while (last + 1 < count && review.states[last + 1] == state)
            ++last;
        // Each side has its own list, so a run below between two runs above does not keep those
        // two from merging.
        auto& sideRuns = runs[state == BandState::Above ? 0 : 1];
        if (!sideRuns.empty()) {
            const size_t before = sideRuns.back().second;
            // Measured from the end of the earlier run's last record: at 100 s and standing for 60
            // s, it is 60 s apart from a run starting at 220 s. The states between stay as they
            // are, and so do the totals counted from them.
            const qint64 apart = stamps[k] - (stamps[before] + time.seconds[before]);
            if (apart < rules.mergeSeconds) {
                sideRuns.back().second = last;
                k = last + 1;
                continue;
            }
        }
        sideRuns.push_back({k, last});
        k = last + 1;
    }
    for (int s = 0; s < 2; ++s) {
        for (const auto& [first, last] : runs[s]) {
            Excursion e = excursionOver(q, otherPv, stamps, time, band, s == 0, first, last);
            // Checked after merging, so short runs close together can pass jointly. Those left out
            // still count in the out-of-band time.
            if (e.seconds >= rules.minimumSeconds)
                review.excursions.push_back(e);
        }
    }
    // The runs were taken side by side, all above before all below; a record has one state, so no
    // two excursions share a first record.
    std::sort(review.excursions.begin(), review.excursions.end(),
              [](const Excursion& a, const Excursion& b) { return a.first < b.first; });

    BandTotals& totals = review.totals;
    totals.excursions = static_cast<qsizetype>(review.excursions.size());
    for (const Excursion& e : review.excursions) {
        totals.longest = std::max(totals.longest, e.seconds);
        // Exactly 24 hours is not yet over a day.
        if (e.seconds > kDay)
            ++totals.overADay;
    }
    return review;
}

// Leaves half the excursion's length on both sides, but at least five steps: 1800 s with a 60 s
// step gets 900 s, 200 s gets 300 s. A usual step below 1 counts as 1, so the view keeps some
// width. On the record axis the view is also held within the records.
ExcursionView excursionView(const Excursion& excursion, bool timeAxis, qint64 usualStep,
                            qsizetype records)
{
    if (timeAxis) {
        const double step = double(std::max<qint64>(usualStep, 1));
        const double margin = std::max(5.0 * step, double(excursion.end - excursion.start) / 2.0);
        return {double(excursion.start) - margin, double(excursion.end) + margin};
    }
    const double margin = std::max(5.0, double(excursion.last - excursion.first) / 2.0);
    return {std::max(0.0, double(excursion.first) - margin),
            std::min(double(records - 1), double(excursion.last) + margin)};
}
