/*
 * Judges how a controller met each new set value, and averages temperatures over time by their
 * thermal effect. The step figures build on the changes and settling points found by
 * setValueChanges, so a step counts as settled exactly where the excursion review ends its
 * transition. The kinetic mean needs no set values, just the seconds each record stands for.
 */
#include "review/control_quality.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

SetValueSteps setValueSteps(const QuantityColumns& q, StampSpan stamps, const RecordTime& time,
                            const ToleranceBand& band, qint64 settleSeconds)
{
    return setValueSteps(q, stamps, setValueChanges(q, time, band, settleSeconds));
}

SetValueSteps setValueSteps(const QuantityColumns& q, StampSpan stamps,
                            const SetValueChanges& changes)
{
    SetValueSteps steps;
    steps.reserve(changes.changes.size());
    for (size_t c = 0; c < changes.changes.size(); ++c) {
        const SetValueStretch stretch = changes.stretchOf(c);
        SetValueStep step;
        step.at = static_cast<qsizetype>(stretch.first);
        step.time = stamps[stretch.first];
        // A change starts at record 1 at the earliest, so there is a record before it to read.
        step.from = q.sv[stretch.first - 1];
        step.to = q.sv[stretch.first];
        const bool up = step.to > step.from;
        double furthest = up ? -kInfinity : kInfinity;
        // The whole stretch is searched, before and after settling. A step from 20 to 40 that
        // peaks at 41.5 overshoots by 1.5, or 7.5 percent; a PV that never passes the new SV gives
        // 0.
        for (size_t k = stretch.first; k < stretch.end; ++k)
            furthest = up ? std::max(furthest, q.pv[k]) : std::min(furthest, q.pv[k]);
        step.overshoot = std::max(0.0, up ? furthest - step.to : step.to - furthest);
        step.overshootPercent = 100.0 * step.overshoot / std::abs(step.to - step.from);

        const size_t settled = changes.changes[c].settled;
        step.settled = settled < stretch.end;
        // The step is still listed with its overshoot, but its settling figures stay at their zero
        // defaults.
        if (!step.settled || stamps[settled] == kNoTime || step.time == kNoTime) {
            steps.push_back(step);
            continue;
        }
        step.settlingSeconds = stamps[settled] - step.time;
        double sum = 0;
        double squares = 0;
        double low = kInfinity;
        double high = -kInfinity;
        const auto n = static_cast<double>(stretch.end - settled);
        for (size_t k = settled; k < stretch.end; ++k) {
            const double error = q.pv[k] - q.sv[k];
            sum += error;
            squares += error * error;
            low = std::min(low, q.pv[k]);
            high = std::max(high, q.pv[k]);
        }
        step.meanError = sum / n;
        // Mean square less squared mean, each record weighing the same: errors 1 and 3 give 5 - 4,
        // so 1. Rounding can take a steady error just below zero, which the square root must not
        // see.
        step.errorDeviation =
            std::sqrt(std::max(0.0, squares / n - step.meanError * step.meanError));
        step.fluctuation = (high - low) / 2;
        steps.push_back(step);
    }
    return steps;
}

KineticMean meanKineticTemperature(ValueSpan celsius, const RecordTime& time,
                                   double activationKiloJoules)
{
    constexpr double kGasConstant = 8.314462618; // J/(mol·K)
    constexpr double kKelvin = 273.15;
    const double ratio = activationKiloJoules * 1000.0 / kGasConstant; // ΔH/R in K
    double weights = 0;
    double exponentials = 0;
    double weighted = 0;
    qint64 unassessed = 0;
    for (size_t k = 0; k < celsius.size(); ++k) {
        unassessed += time.unassessedAfter[k];
        const auto w = static_cast<double>(time.seconds[k]);
        weights += w;
        exponentials += w * std::exp(-ratio / (celsius[k] + kKelvin));
        weighted += w * celsius[k];
    }
    KineticMean mean;
    // Without any time to weigh by, the divisions below would be by zero; the result stays
    // invalid.
    if (weights <= 0)
        return mean;
    mean.valid = true;
    mean.celsius = ratio / -std::log(exponentials / weights) - kKelvin;
    mean.arithmeticMean = weighted / weights;
    // 3000 s assessed and 1000 s not give 0.75.
    mean.coverage = weights / (weights + static_cast<double>(unassessed));
    return mean;
}
