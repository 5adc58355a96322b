/*
 * Prints a chart on one landscape page, scaled to fit with an optional footer line at the bottom.
 * The entry point obtains a printer, through a dialog or directly, and both routes share one
 * drawing routine that sets the page, scales the chart and records the rectangle and margins used.
 */
#include "chart_qcp/qcp_chart_printer.h"

#include "chart_qcp/qcp_chart_drawing.h"
#include "chart_qcp/qcp_page_margins.h"
#include "services/print_target.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <qcustomplot.h>

namespace {

// The footer's size in points: small print that still reads on paper.
constexpr double kFooterPoints = 7.0;

} // namespace

PrintOutcome QcpChartPrinter::print(QCustomPlot& plot, const QMarginsF& margins,
                                    const QString& footer, bool askPrinter)
{
    if (!target_)
        return PrintOutcome::NoPrinter;
    PrintOutcome outcome = PrintOutcome::NoPrinter;
    if (askPrinter) {
        // The lambda holds references to this call's arguments, so it must run before `print`
        // returns.
        outcome = target_->printWithDialog(plot.window(), [&](QPrinter& printer) {
            return printOn(printer, plot, margins, footer);
        });
    } else if (const std::unique_ptr<QPrinter> printer = target_->openPrinter()) {
        outcome =
            printOn(*printer, plot, margins, footer) ? PrintOutcome::Printed : PrintOutcome::Failed;
    }
    // A print lays the chart out at its own size; lay it out for the screen again.
    plot.replot(QCustomPlot::rpQueuedReplot);
    return outcome;
}

bool QcpChartPrinter::printOn(QPrinter& printer, QCustomPlot& plot, const QMarginsF& margins,
                              const QString& footer)
{
    // Turned before the layout is read, so that the margins are fitted to the landscape page size,
    // in inches.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPageLayout page = printer.pageLayout();
    page.setUnits(QPageLayout::Inch);
    page.setMargins(fitPageMargins(margins, page.fullRect().size(), page.minimumMargins(), 1.0));
    printer.setPageLayout(page);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    QFont footerFont = painter.font();
    footerFont.setPointSizeF(kFooterPoints);
    // Measured for the printer, so that the footer's height is in the same device pixels as
    // `area`.
    const QFontMetricsF footerMetrics(footerFont, &printer);
    // A line and a half: the footer's line and a gap above it.
    const double footerHeight = footer.isEmpty() ? 0.0 : footerMetrics.height() * 1.5;

    QSize chart = plot.size();
    // If either side is under 100 pixels, both are replaced, not just the short one.
    if (chart.width() < 100 || chart.height() < 100)
        chart = QSize(1016, 545);
    // The tighter direction decides: a 1000 x 500 chart on a 6000 x 4000 area with a 150 footer
    // gives min(6, 7.7) = 6, drawn 6000 x 3000. The floor of 1.0 keeps the scale positive when the
    // footer outgrows the area.
    const double scale = std::min(area.width() / chart.width(),
                                  std::max(area.height() - footerHeight, 1.0) / chart.height());
    const QSizeF drawn(chart.width() * scale, chart.height() * scale);
    lastPrintedRect_ = QRectF(QPointF((area.width() - drawn.width()) / 2.0, 0.0), drawn);
    lastPageMargins_ = printer.pageLayout().margins(QPageLayout::Inch);

    drawChartScaled(plot, chart, painter, lastPrintedRect_);

    if (!footer.isEmpty()) {
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QRectF line(0.0, area.height() - footerMetrics.height(), area.width(),
                          footerMetrics.height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         footerMetrics.elidedText(footer, Qt::ElideRight, area.width()));
    }
    return painter.end();
}
