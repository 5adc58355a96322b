#include "review/chamber_review.h"

#include "records/side_by_side.h"

#include <algorithm>

namespace {

// The mean kinetic temperature and the span it covers.
void reviewTimeSpan(StampSpan stamps, const ValueSpan celsius, double activationEnergy,
                    ChamberReview& review)
{
    review.kineticMean = meanKineticTemperature(celsius, review.time, activationEnergy);
    for (size_t k = 0; k < stamps.size(); ++k) {
        if (stamps[k] == kNoTime)
            continue;
        if (review.windowStart == kNoTime)
            review.windowStart = stamps[k];
        review.windowEnd = std::max(review.windowEnd, stamps[k] + review.time.seconds[k]);
    }
}

} // namespace

ChamberReview reviewChamber(const RecordSet& records, const ReviewSettings& settings,
                            const GapRule& gapRule)
{
    const QuantityColumns temperature{records.values[TempSV], records.values[TempPV],
                                      records.values[TempMV]};
    const QuantityColumns humidity{records.values[HumiSV], records.values[HumiPV],
                                   records.values[HumiMV]};
    // A file without times has no stamps at all: each of its records is
    // then one without a time.
    const auto count = static_cast<size_t>(records.size());
    std::vector<TimeStamp> noStamps;
    StampSpan stamps = records.timeStamps;
    if (stamps.size() != count) {
        noStamps.assign(count, kNoTime);
        stamps = noStamps;
    }
    const qint64 settle = settings.rules.settleSeconds;
    ChamberReview review;
    review.time = recordTimeOf(stamps, records.usualTimeStep, gapRule);
    // The two quantities side by side, and in each the excursions beside
    // the control quality: apart from the set-value changes they share,
    // each pass reads the records alone and writes a result of its own.
    SetValueChanges temperatureChanges;
    SetValueChanges humidityChanges;
    runSideBySide(2, [&](size_t part) {
        if (part == 0)
            temperatureChanges =
                setValueChanges(temperature, review.time, settings.temperature, settle);
        else
            humidityChanges = setValueChanges(humidity, review.time, settings.humidity, settle);
    });
    runSideBySide(5, [&](size_t part) {
        if (part == 0)
            review.temperature =
                reviewQuantity(temperature, humidity.pv, stamps, review.time, settings.temperature,
                               settings.rules, temperatureChanges);
        else if (part == 1)
            review.humidity = reviewQuantity(humidity, temperature.pv, stamps, review.time,
                                             settings.humidity, settings.rules, humidityChanges);
        else if (part == 2)
            review.temperatureSteps = setValueSteps(temperature, stamps, temperatureChanges);
        else if (part == 3)
            review.humiditySteps = setValueSteps(humidity, stamps, humidityChanges);
        else
            reviewTimeSpan(stamps, temperature.pv, settings.activationEnergy, review);
    });
    return review;
}
