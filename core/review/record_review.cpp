/*
 * Puts the whole review together from the record set's columns. The time each record stands for is
 * worked out first, and every later figure is made on that one accounting, so the band totals,
 * set-value steps and kinetic mean agree with each other. Each quantity is reviewed with the
 * other's PV beside it.
 */
#include "review/record_review.h"

RecordReview reviewRecords(const RecordSet& records, const GapRule& rule, const ReviewSetup& setup)
{
    const auto count = static_cast<size_t>(records.size());
    // A file without times has no stamps at all: every record is then one
    // without a time.
    std::vector<TimeStamp> noStamps;
    // `stamps` is only a view, so noStamps is declared outside the branch to live as long as the
    // view does.
    std::span<const TimeStamp> stamps = records.timeStamps;
    if (stamps.size() != count) {
        noStamps.assign(count, kNoTime);
        stamps = noStamps;
    }
    const RecordTime time = recordTimeOf(stamps, records.usualTimeStep, rule);
    const QuantityColumns temperature{records.values[TempSV], records.values[TempPV],
                                      records.values[TempMV]};
    const QuantityColumns humidity{records.values[HumiSV], records.values[HumiPV],
                                   records.values[HumiMV]};

    RecordReview review;
    review.temperature =
        reviewQuantity(temperature, humidity.pv, stamps, time, setup.temperature, setup.rules);
    review.humidity =
        reviewQuantity(humidity, temperature.pv, stamps, time, setup.humidity, setup.rules);
    review.temperatureSteps =
        setValueSteps(temperature, stamps, time, setup.temperature, setup.rules.settleSeconds);
    review.humiditySteps =
        setValueSteps(humidity, stamps, time, setup.humidity, setup.rules.settleSeconds);
    review.kinetic = meanKineticTemperature(temperature.pv, time, setup.activationKiloJoules);
    for (size_t k = 0; k < count; ++k) {
        if (stamps[k] == kNoTime)
            continue;
        if (review.windowStart == kNoTime)
            review.windowStart = stamps[k];
        // The latest end wins, not the last record's: stamps 100, 160, 40 with a usual step of 60
        // end at 160, 160 and 100, so the window ends at 160.
        review.windowEnd = std::max(review.windowEnd, stamps[k] + time.seconds[k]);
    }
    return review;
}
