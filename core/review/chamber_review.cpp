#include "review/chamber_review.h"

#include <algorithm>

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
    std::span<const TimeStamp> stamps = records.timeStamps;
    if (stamps.size() != count) {
        noStamps.assign(count, kNoTime);
        stamps = noStamps;
    }
    const qint64 settle = settings.rules.settleSeconds;
    ChamberReview review;
    review.time = recordTimeOf(stamps, records.usualTimeStep, gapRule);
    const SetValueChanges temperatureChanges =
        setValueChanges(temperature, review.time, settings.temperature, settle);
    const SetValueChanges humidityChanges =
        setValueChanges(humidity, review.time, settings.humidity, settle);
    review.temperature = reviewQuantity(temperature, humidity.pv, stamps, review.time,
                                        settings.temperature, settings.rules, temperatureChanges);
    review.humidity = reviewQuantity(humidity, temperature.pv, stamps, review.time,
                                     settings.humidity, settings.rules, humidityChanges);
    review.temperatureSteps = setValueSteps(temperature, stamps, temperatureChanges);
    review.humiditySteps = setValueSteps(humidity, stamps, humidityChanges);
    review.kineticMean =
        meanKineticTemperature(temperature.pv, review.time, settings.activationEnergy);
    for (size_t k = 0; k < count; ++k) {
        if (stamps[k] == kNoTime)
            continue;
        if (review.windowStart == kNoTime)
            review.windowStart = stamps[k];
        review.windowEnd = std::max(review.windowEnd, stamps[k] + review.time.seconds[k]);
    }
    return review;
}
