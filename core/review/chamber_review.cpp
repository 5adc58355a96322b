#include "review/chamber_review.h"

ChamberReview reviewChamber(const RecordSet& records, const ReviewSettings& settings,
                            const GapRule& gapRule)
{
    const QuantityColumns temperature{records.values[TempSV], records.values[TempPV],
                                      records.values[TempMV]};
    const QuantityColumns humidity{records.values[HumiSV], records.values[HumiPV],
                                   records.values[HumiMV]};
    const std::span<const TimeStamp> stamps = records.timeStamps;
    const qint64 settle = settings.rules.settleSeconds;
    ChamberReview review;
    review.time = recordTimeOf(stamps, records.usualTimeStep, gapRule);
    review.temperature = reviewQuantity(temperature, humidity.pv, stamps, review.time,
                                        settings.temperature, settings.rules);
    review.humidity = reviewQuantity(humidity, temperature.pv, stamps, review.time,
                                     settings.humidity, settings.rules);
    review.temperatureSteps =
        setValueSteps(temperature, stamps, review.time, settings.temperature, settle);
    review.humiditySteps = setValueSteps(humidity, stamps, review.time, settings.humidity, settle);
    review.kineticMean =
        meanKineticTemperature(temperature.pv, review.time, settings.activationEnergy);
    return review;
}
