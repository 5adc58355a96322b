#pragma once

#include "chart/print_page.h"

#include <QMarginsF>
#include <QRectF>

class PrintTarget;
class QCustomPlot;
class QPrinter;

// Prints a chart: the page turned to landscape, the chart fitted into the
// printable area above its footer keeping its proportions, centred across
// the page, the footer in small print at the foot of that area. Margins
// that the page cannot hold are brought within it (see fitPageMargins).
class QcpChartPrinter {
public:
    explicit QcpChartPrinter(PrintTarget* target) : target_(target) {}

    // Prints the chart within `margins` in inches, with `footer` under it,
    // on the default printer or on the one picked in the print dialog.
    PrintOutcome print(QCustomPlot& plot, const QMarginsF& margins, const QString& footer,
                       bool askPrinter);

    // What the last print put on its page: the margins in inches and the
    // chart's rectangle in printer pixels from the printable area's top
    // left corner. Empty when nothing was printed yet.
    QMarginsF lastPageMargins() const { return lastPageMargins_; }
    QRectF lastPrintedRect() const { return lastPrintedRect_; }

private:
    // Lays out and draws the page on `printer`; false when it could not.
    bool printOn(QPrinter& printer, QCustomPlot& plot, const QMarginsF& margins,
                 const QString& footer);

    PrintTarget* target_;
    QMarginsF lastPageMargins_;
    QRectF lastPrintedRect_;
};
