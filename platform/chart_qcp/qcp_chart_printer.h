#pragma once

#include <QMarginsF>
#include <QRectF>

class PrintTarget;
class QCustomPlot;

// Prints a chart. Option 2 (landscape fit) turns the page to landscape and
// fits the chart into the printable area keeping its proportions, centred
// across the page; any other option keeps the printer's orientation and
// lays the chart out afresh to fill the printable area. Margins that the
// page cannot hold are brought within it (see fitPageMargins).
class QcpChartPrinter {
public:
    explicit QcpChartPrinter(PrintTarget* target) : target_(target) {}

    // Margins in inches for the next print.
    void setMargins(const QMarginsF& margins) { margins_ = margins; }
    void setOption(qint32 option) { option_ = option; }
    // Prints the chart; false, with nothing printed, without a target or a
    // printer, or when the printer failed.
    bool print(QCustomPlot& plot);

    // What the last print put on its page: the margins in inches and the
    // chart's rectangle in printer pixels from the printable area's top
    // left corner. Empty when nothing was printed yet.
    QMarginsF lastPageMargins() const { return lastPageMargins_; }
    QRectF lastPrintedRect() const { return lastPrintedRect_; }

private:
    PrintTarget* target_;
    QMarginsF margins_;
    qint32 option_ = 0;
    QMarginsF lastPageMargins_;
    QRectF lastPrintedRect_;
};
