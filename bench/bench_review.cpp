#include "bench_support.h"
#include "records/record_file.h"
#include "review/chamber_review.h"

// The review of a test, as the review window and the report make it: the
// time each record stands for, excursions and totals of both quantities,
// set-value steps and the mean kinetic temperature, over all records of a
// file.
void benchReview()
{
    RecordSet records;
    if (readRecordFile(benchRecordFile(benchRecordCount()), records) != RecordFileResult::Replaced)
        qFatal("cannot read the record file");
    records.findGaps(GapRule{});
    const ReviewSettings settings;
    reportFigure(QStringLiteral("review: excursions, totals and control quality"),
                 measureMilliseconds(5, [&] { reviewChamber(records, settings, GapRule{}); }),
                 QStringLiteral("ms"));

    // A chamber as it is run: the file's set value changes with every
    // record, a real test's every few hours (here 25/60 and 40/75 by turns
    // every 4 h, one record a second).
    constexpr qsizetype kRecordsPerStretch = 4 * 3600;
    ValueColumn temperature(records.values[TempSV].format());
    ValueColumn humidity(records.values[HumiSV].format());
    for (qsizetype k = 0; k < records.size(); ++k) {
        const bool warm = (k / kRecordsPerStretch) % 2 == 1;
        temperature.push_back(warm ? 40.0 : 25.0);
        humidity.push_back(warm ? 75.0 : 60.0);
    }
    records.values[TempSV] = std::move(temperature);
    records.values[HumiSV] = std::move(humidity);
    reportFigure(QStringLiteral("review of a chamber test with set-value steps every 4 h"),
                 measureMilliseconds(5, [&] { reviewChamber(records, settings, GapRule{}); }),
                 QStringLiteral("ms"));
}

namespace {
const BenchGroup group("review", benchReview);
}
