#pragma once

#include "records/record_set.h"
#include "review/control_quality.h"
#include "review/excursions.h"

// How a test is reviewed: the band of each quantity, the rules that tell
// excursions from noise, and the activation energy of the mean kinetic
// temperature.
struct ReviewSetup {
    ToleranceBand temperature = ToleranceBand::aroundSv(2);
    ToleranceBand humidity = ToleranceBand::aroundSv(5);
    ExcursionRules rules;
    double activationKiloJoules = kDefaultActivationEnergy;
    friend bool operator==(const ReviewSetup&, const ReviewSetup&) = default;
};

// Everything a review of the records tells, for the window and the report
// alike: each quantity against its band, the set-value steps of each, and
// the mean kinetic temperature over the window from the first record's
// time to the end of the time the last one stands for.
struct RecordReview {
    QuantityReview temperature;
    QuantityReview humidity;
    std::vector<SetValueStep> temperatureSteps;
    std::vector<SetValueStep> humiditySteps;
    KineticMean kinetic;
    TimeStamp windowStart = kNoTime;
    TimeStamp windowEnd = kNoTime;
};

// The review of all records; records without times are not assessed.
RecordReview reviewRecords(const RecordSet& records, const GapRule& rule, const ReviewSetup& setup);
