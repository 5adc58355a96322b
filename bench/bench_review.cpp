#include "bench_support.h"
#include "records/record_file.h"
#include "review/control_quality.h"

// The review of a test: the time each record stands for, excursions and
// totals of both quantities, set-value steps and the mean kinetic
// temperature, over all records of a file.
void benchReview()
{
    RecordSet records;
    if (readRecordFile(benchRecordFile(benchRecordCount()), records) != RecordFileResult::Replaced)
        qFatal("cannot read the record file");
    records.findGaps(GapRule{});
    const QuantityColumns temperature{records.values[TempSV], records.values[TempPV],
                                      records.values[TempMV]};
    const QuantityColumns humidity{records.values[HumiSV], records.values[HumiPV],
                                   records.values[HumiMV]};
    const ExcursionRules rules;
    reportFigure(QStringLiteral("review: excursions, totals and control quality"),
                 measureMilliseconds(
                     5,
                     [&] {
                         const RecordTime time =
                             recordTimeOf(records.timeStamps, records.usualTimeStep, GapRule{});
                         reviewQuantity(temperature, humidity.pv, records.timeStamps, time,
                                        ToleranceBand::aroundSv(2), rules);
                         reviewQuantity(humidity, temperature.pv, records.timeStamps, time,
                                        ToleranceBand::aroundSv(5), rules);
                         setValueSteps(temperature, records.timeStamps, time,
                                       ToleranceBand::aroundSv(2), rules.settleSeconds);
                         setValueSteps(humidity, records.timeStamps, time,
                                       ToleranceBand::aroundSv(5), rules.settleSeconds);
                         meanKineticTemperature(temperature.pv, time);
                     }),
                 QStringLiteral("ms"));
}

namespace {
const BenchGroup group("review", benchReview);
}
