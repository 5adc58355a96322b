#pragma once

#include "report/report_block.h"
#include "review/chamber_review.h"
#include "review/record_file_facts.h"

#include <QDateTime>
#include <span>

// Everything a review report says, gathered before it is written.
struct ReviewReportFacts {
    std::vector<RecordFileFacts> files;
    const RecordSet* records = nullptr; // the files' records, joined
    const ChamberReview* review = nullptr;
    ReviewSettings settings;
    GapRule gapRule;
    QString programVersion;
    QDateTime madeAt;
    QString commandLine; // makes the same report again
};

// The report's title, as its pages' footer names it too.
QString reviewReportTitle();

// The mark of an excursion on the chart and in the table: "T1", "T2" ...
// for temperature, "H1" ... for humidity, numbered from 1 in time order.
QString excursionMark(bool temperature, size_t index);

// The report in reading order, its texts in the installed translation:
// the files, the bands and rules with the accounting rule, the chart, the
// totals with the mean kinetic temperature, the excursions, the set-value
// steps, how the report was made, and the lines to sign.
std::vector<ReportBlock> reviewReportBlocks(const ReviewReportFacts& facts);
