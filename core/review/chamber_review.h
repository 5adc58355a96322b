#pragma once

#include "records/record_set.h"
#include "review/control_quality.h"

#include <QString>

// What a chamber test is reviewed against: the bands of both quantities,
// the preset they came from (empty when given by hand), the rules that
// tell excursions from noise and the activation energy of the mean
// kinetic temperature.
struct ReviewSettings {
    QString presetName;
    ToleranceBand temperature = ToleranceBand::aroundSv(2);
    ToleranceBand humidity = ToleranceBand::aroundSv(5);
    ExcursionRules rules;
    double activationEnergy = kDefaultActivationEnergy; // kJ/mol
    friend bool operator==(const ReviewSettings&, const ReviewSettings&) = default;
};

// Every figure of a review of the records: the time each record stands
// for, excursions and totals of both quantities, the set-value steps of
// each and the mean kinetic temperature of the temperature's PV.
struct ChamberReview {
    RecordTime time;
    QuantityReview temperature;
    QuantityReview humidity;
    SetValueSteps temperatureSteps;
    SetValueSteps humiditySteps;
    KineticMean kineticMean;
    // The span the mean kinetic temperature covers: the first record's
    // time to the end of the time the last one stands for.
    TimeStamp windowStart = kNoTime;
    TimeStamp windowEnd = kNoTime;
};

// Reviews records whose gaps were found with `gapRule`; records without
// times are not assessed.
ChamberReview reviewChamber(const RecordSet& records, const ReviewSettings& settings,
                            const GapRule& gapRule);
