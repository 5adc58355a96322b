#pragma once

#include "records/uncleared_allocator.h"
#include "records/value_span.h"
#include "review/excursions.h"

// How the controller reached a new set value, per set-value change:
// settling time (until PV entered the band and stayed, the same rule as
// the transition's), overshoot beyond the new SV (absolute and in percent
// of the step), and after settling the mean and standard deviation of
// PV - SV and the fluctuation, ± half of PV's max - min.
struct SetValueStep {
    qsizetype at = 0; // the first record with the new SV
    TimeStamp time = 0;
    double from = 0;
    double to = 0;
    bool settled = false;
    qint64 settlingSeconds = 0;
    double overshoot = 0;
    double overshootPercent = 0;
    double meanError = 0; // after settling
    double errorDeviation = 0;
    double fluctuation = 0;
};

// A recording whose set value changes with every record has as many steps
// as records: their room comes as that of the records does.
using SetValueSteps = std::vector<SetValueStep, UnclearedAllocator<SetValueStep>>;

SetValueSteps setValueSteps(const QuantityColumns& quantity, StampSpan stamps,
                            const RecordTime& time, const ToleranceBand& band,
                            qint64 settleSeconds);
SetValueSteps setValueSteps(const QuantityColumns& quantity, StampSpan stamps,
                            const SetValueChanges& changes);

// The mean kinetic temperature of temperatures in °C, each weighted by the
// time its record stands for (gaps left out): ΔH/R over -ln of the
// weighted mean of exp(-ΔH/(R·T)), T in kelvin; with the time-weighted
// arithmetic mean and the share of the span the weights cover.
struct KineticMean {
    double celsius = 0;
    double arithmeticMean = 0;
    double coverage = 0; // 0 to 1
    bool valid = false;  // false when no record has a time
};
constexpr double kDefaultActivationEnergy = 83.144; // kJ/mol

KineticMean meanKineticTemperature(ValueSpan celsius, const RecordTime& time,
                                   double activationKiloJoules = kDefaultActivationEnergy);
