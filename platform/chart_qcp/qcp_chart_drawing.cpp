#include "chart_qcp/qcp_chart_drawing.h"

#include "widgets/footer_strip.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QPicture>
#include <QSvgGenerator>
#include <qcustomplot.h>

namespace {

const QString kCreator = QStringLiteral("QM820_VEriz");

// Draws the chart at its on-screen size with the footer under it, on a
// device already sized for both.
bool drawChart(QCustomPlot& plot, QPaintDevice& device, const QString& footer)
{
    QCPPainter painter;
    if (!painter.begin(&device))
        return false;
    // Lines keep their width when the drawing is scaled, as on the screen.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setMode(QCPPainter::pmNonCosmetic);
    plot.toPainter(&painter, plot.width(), plot.height());
    drawFooterStrip(painter, plot.height(), plot.width(), footer, footerFont(plot.font()));
    return painter.end();
}

int footerHeight(QCustomPlot& plot, const QString& footer)
{
    return footerStripHeight(footer, footerFont(plot.font()), &plot);
}

} // namespace

void drawChartScaled(QCustomPlot& plot, const QSize& layout, QPainter& painter,
                     const QRectF& target)
{
    // Drawn straight onto the device, text sized in points would be sized
    // for its resolution and then scaled once more with the chart. A
    // picture keeps the chart's texts and lines at the screen's
    // proportions and replays them onto any resolution.
    QPicture picture;
    QCPPainter recorder(&picture);
    recorder.setMode(QCPPainter::pmVectorized);
    recorder.setMode(QCPPainter::pmNonCosmetic);
    plot.toPainter(&recorder, layout.width(), layout.height());
    recorder.end();
    const double pictureScale = static_cast<double>(painter.device()->logicalDpiX()) /
                                static_cast<double>(picture.logicalDpiX());
    const double scale = target.width() / layout.width();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale / pictureScale, scale / pictureScale);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

bool saveChartSvg(QCustomPlot& plot, const QString& fileName, const QString& footer)
{
    // The generator reports no failure to write; the file is opened here so
    // that one that cannot be written is known before anything is drawn.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QSize size(plot.width(), plot.height() + footerHeight(plot, footer));
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(plot.logicalDpiX());
    svg.setTitle(plot.window()->windowTitle());
    svg.setDescription(kCreator);
    const bool drawn = drawChart(plot, svg, footer);
    return drawn && file.error() == QFileDevice::NoError;
}

bool saveChartPdf(QCustomPlot& plot, const QString& fileName, const QString& footer)
{
    // At the screen's resolution one unit is one pixel of the chart, and
    // the page is the chart's size, so that text keeps its proportions.
    const int dpi = plot.logicalDpiX();
    const QSizeF pixels(plot.width(), plot.height() + footerHeight(plot, footer));
    QPdfWriter pdf(fileName);
    pdf.setCreator(kCreator);
    pdf.setTitle(plot.window()->windowTitle());
    pdf.setResolution(dpi);
    pdf.setPageMargins(QMarginsF());
    pdf.setPageSize(
        QPageSize(pixels * 72.0 / dpi, QPageSize::Point, QString(), QPageSize::ExactMatch));
    return drawChart(plot, pdf, footer);
}
