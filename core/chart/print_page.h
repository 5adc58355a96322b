#pragma once

#include "chart/print_margins.h"
#include "records/time_gaps.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// How a print ended.
enum class PrintOutcome {
    Printed,
    NoPrinter, // no default printer to print on
    Cancelled, // the user closed the print dialog without printing
    Failed,    // the printer could not print the page
};

// One page of a chart: its margins, the line of small print under it and
// whether the user picks the printer in the print dialog (with a preview)
// rather than printing on the default printer at once.
struct PrintRequest {
    PrintMarginsInch margins;
    QString footer;
    bool askPrinter = false;
};

// What the footer of a printed chart says.
struct PrintFooterFacts {
    QString fileName;  // the record file, without its folder; empty for none
    QString firstTime; // time labels of the first and last record printed
    QString lastTime;
    qsizetype records = 0; // records printed; 0 leaves out the range
    GapTotals gaps;        // among the records printed
    QDateTime printedAt;
};

// The footer line: file name, first and last record time with the number
// of records, the gaps among them, and when it was printed, each part left
// out when unknown or, for the gaps, when there are none.
QString printFooterText(const PrintFooterFacts& facts);
