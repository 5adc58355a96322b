#pragma once

#include "review/excursions.h"

#include <QString>

// The review's figures in words, each rule as it was applied, so that a
// figure is never read without the rule it was made by: the same texts in
// the review window and in the report, in the interface's language.

// A band in its quantity's unit: "SV ± 2 °C", "SV −1 / +3 %RH", "38 – 42 °C".
QString bandDescription(const ToleranceBand& band, const QString& unit);

// How time is counted: each record for the time until the next, at most
// the usual step; time in a gap not assessed.
QString timeAccountingRule(qint64 usualStepSeconds);
// The excursion rules: minimum duration, hysteresis, merge interval.
QString excursionRule(const ExcursionRules& rules, const QString& unit);
// How the deviation-time of an excursion is made.
QString deviationTimeRule(const QString& unit);
// Settling and the transition after a set-value change.
QString settlingRule(qint64 settleSeconds);
QString overshootRule();
QString errorAfterSettlingRule();
QString fluctuationRule();
QString kineticMeanRule(double activationKiloJoules);

// A record's time as the review shows it: "2026/12/01 13:05:00"; "-" for none.
QString reviewTimeText(TimeStamp stamp);
