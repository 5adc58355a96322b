#include "chart_qcp/qcp_chart_drawing.h"

#include <QFile>
#include <QSvgGenerator>
#include <qcustomplot.h>

namespace {

const QString kCreator = QStringLiteral("QM820_VEriz");

} // namespace

bool saveChartSvg(QCustomPlot& plot, const QString& fileName)
{
    // The generator reports no failure to write; the file is opened here so
    // that one that cannot be written is known before anything is drawn.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(plot.size());
    svg.setViewBox(plot.rect());
    svg.setResolution(plot.logicalDpiX());
    svg.setTitle(plot.window()->windowTitle());
    svg.setDescription(kCreator);
    QCPPainter painter;
    if (!painter.begin(&svg))
        return false;
    // Lines keep their width when the drawing is scaled, as on the screen.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNonCosmetic);
    plot.toPainter(&painter, plot.width(), plot.height());
    const bool drawn = painter.end();
    return drawn && file.error() == QFileDevice::NoError;
}

bool saveChartPdf(QCustomPlot& plot, const QString& fileName)
{
    return plot.savePdf(fileName, plot.width(), plot.height(), QCP::epNoCosmetic, kCreator,
                        plot.window()->windowTitle());
}
