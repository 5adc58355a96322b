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
}

namespace {
const BenchGroup group("review", benchReview);
}
