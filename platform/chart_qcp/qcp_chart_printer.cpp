#include "chart_qcp/qcp_chart_printer.h"

#include "chart_qcp/qcp_page_margins.h"
#include "services/print_target.h"

#include <QPageLayout>
#include <QPicture>
#include <QPrinter>
#include <qcustomplot.h>

bool QcpChartPrinter::print(QCustomPlot& plot, const QMarginsF& margins)
{
    if (!target_)
        return false;
    const std::unique_ptr<QPrinter> printer = target_->openPrinter();
    if (!printer)
        return false;
    printer->setPageOrientation(QPageLayout::Landscape);

    QPageLayout page = printer->pageLayout();
    page.setUnits(QPageLayout::Inch);
    page.setMargins(fitPageMargins(margins, page.fullRect().size(), page.minimumMargins(), 1.0));
    printer->setPageLayout(page);

    QPainter painter;
    if (!painter.begin(printer.get()))
        return false;

    const QSizeF area = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    QSize chart = plot.size();
    if (chart.width() < 100 || chart.height() < 100)
        chart = QSize(1016, 545);
    const double scale = std::min(area.width() / chart.width(), area.height() / chart.height());
    const QSizeF drawn(chart.width() * scale, chart.height() * scale);
    lastPrintedRect_ = QRectF(QPointF((area.width() - drawn.width()) / 2.0, 0.0), drawn);
    lastPageMargins_ = printer->pageLayout().margins(QPageLayout::Inch);

    // Drawn straight onto the printer, text sized in points would be sized
    // for the printer's resolution and then scaled once more with the
    // chart. A picture keeps the chart's texts and lines at the screen's
    // proportions and replays them onto any resolution.
    QPicture picture;
    QCPPainter recorder(&picture);
    recorder.setMode(QCPPainter::pmVectorized);
    recorder.setMode(QCPPainter::pmNonCosmetic);
    plot.toPainter(&recorder, chart.width(), chart.height());
    recorder.end();
    const double pictureScale =
        static_cast<double>(printer->logicalDpiX()) / static_cast<double>(picture.logicalDpiX());
    painter.translate(lastPrintedRect_.topLeft());
    painter.scale(scale / pictureScale, scale / pictureScale);
    painter.drawPicture(0, 0, picture);
    const bool printed = painter.end();
    // The print laid the chart out at its own size; lay it out for the screen again.
    plot.replot(QCustomPlot::rpQueuedReplot);
    return printed;
}
