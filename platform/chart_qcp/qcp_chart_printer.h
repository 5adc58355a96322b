#pragma once

#include <QMarginsF>
#include <QRectF>

class PrintTarget;
class QCustomPlot;

// Prints a chart: the page turned to landscape, the chart fitted into the
// printable area keeping its proportions, centred across the page. Margins
// that the page cannot hold are brought within it (see fitPageMargins).
class QcpChartPrinter {
public:
    explicit QcpChartPrinter(PrintTarget* target) : target_(target) {}

    // Prints the chart within `margins` in inches; false, with nothing
    // printed, without a target or a printer, or when the printer failed.
    bool print(QCustomPlot& plot, const QMarginsF& margins);

    // What the last print put on its page: the margins in inches and the
    // chart's rectangle in printer pixels from the printable area's top
    // left corner. Empty when nothing was printed yet.
    QMarginsF lastPageMargins() const { return lastPageMargins_; }
    QRectF lastPrintedRect() const { return lastPrintedRect_; }

private:
    PrintTarget* target_;
    QMarginsF lastPageMargins_;
    QRectF lastPrintedRect_;
};
