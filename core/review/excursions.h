#pragma once

#include "records/uncleared_allocator.h"
#include "records/value_span.h"
#include "review/record_time.h"
#include "review/tolerance_band.h"

#include <span>
#include <vector>

// One quantity's columns: set value, process value, output (MV, %).
struct QuantityColumns {
    ValueSpan sv;
    ValueSpan pv;
    ValueSpan mv;
};

// How excursions are told apart from noise. A PV outside its band starts
// an excursion, which ends once PV is back inside by `hysteresis`;
// excursions of one side less than `mergeSeconds` apart are one; shorter
// ones than `minimumSeconds` are not listed (their time still counts out
// of band). After a set-value change PV is in transition until it has
// entered the band and stayed `settleSeconds` in it.
struct ExcursionRules {
    qint64 minimumSeconds = 0;
    double hysteresis = 0;
    qint64 mergeSeconds = 0;
    qint64 settleSeconds = 600;
    friend bool operator==(const ExcursionRules&, const ExcursionRules&) = default;
};

enum class BandState : quint8 { In, Above, Below, Transition, NoTime };

struct Excursion {
    bool above = true;
    qsizetype first = 0; // records
    qsizetype last = 0;
    TimeStamp start = 0;
    TimeStamp end = 0; // the last record's time plus the time it stands for
    qint64 seconds = 0;
    qsizetype peakAt = 0;
    double peak = 0;
    double fromSetValue = 0; // largest |PV - SV|
    double beyondLimit = 0;  // largest distance beyond the nearest limit
    double valueHours = 0;   // distance beyond the limit times hours (°C·h, %RH·h)
    double otherPvAtPeak = 0;
    double mvAtPeak = 0;
    bool open = false; // reaches a break in the recording or an end of the data
};

struct BandTotals {
    qint64 inBand = 0;
    qint64 outOfBand = 0;
    qint64 transition = 0;
    qint64 notAssessed = 0;
    qsizetype excursions = 0;
    qint64 longest = 0;
    qsizetype overADay = 0; // excursions longer than 24 h
    qint64 span() const { return inBand + outOfBand + transition + notAssessed; }
};

struct QuantityReview {
    std::vector<BandState> states;
    std::vector<Excursion> excursions;
    BandTotals totals;
};

// A stretch of records [first, end) with one set value.
struct SetValueStretch {
    size_t first = 0;
    size_t end = 0;
};

// The record from which PV has settled after the stretch's set value was
// set: the first in band that stays in band for settleSeconds (or to the
// stretch's end); stretch.end when PV never settles.
size_t settledAt(const QuantityColumns& q, const RecordTime& time, const ToleranceBand& band,
                 qint64 settleSeconds, const SetValueStretch& stretch);

// Each change of a quantity's set value: its first record with the new SV
// and the record from which PV has settled (settledAt). Found once and
// shared by the transitions of the excursions and the control quality;
// the stretch of a change ends where the next one starts.
struct SetValueChange {
    size_t first = 0;
    size_t settled = 0;
};
struct SetValueChanges {
    std::vector<SetValueChange, UnclearedAllocator<SetValueChange>> changes;
    size_t records = 0;
    SetValueStretch stretchOf(size_t k) const
    {
        return {changes[k].first, k + 1 < changes.size() ? changes[k + 1].first : records};
    }
};
SetValueChanges setValueChanges(const QuantityColumns& q, const RecordTime& time,
                                const ToleranceBand& band, qint64 settleSeconds);

// Reviews one quantity of the records against its band; `otherPv` is the
// other quantity's PV, named at each excursion's peak.
QuantityReview reviewQuantity(const QuantityColumns& quantity, ValueSpan otherPv, StampSpan stamps,
                              const RecordTime& time, const ToleranceBand& band,
                              const ExcursionRules& rules);
QuantityReview reviewQuantity(const QuantityColumns& quantity, ValueSpan otherPv, StampSpan stamps,
                              const RecordTime& time, const ToleranceBand& band,
                              const ExcursionRules& rules, const SetValueChanges& changes);

// What a chart shows to zoom to `excursion`: the excursion with half its
// length on each side, at least five records (or five usual steps)
// either way; in records 0..records-1, or in seconds on a time axis.
struct ExcursionView {
    double from = 0;
    double to = 0;
};
ExcursionView excursionView(const Excursion& excursion, bool timeAxis, qint64 usualStep,
                            qsizetype records);
