#include "chart_qcp/qcp_depth_view.h"

#include "chart_qcp/qcp_back_wall.h"
#include "chart_qcp/qcp_depth_ribbons.h"

#include <qcustomplot.h>

namespace {

// Depth of the box in pixels: thin, so that dense lines stay apart.
constexpr int kDepth = 6;

} // namespace

QcpDepthView::QcpDepthView(QCustomPlot* plot)
{
    QCPAxisRect* plotArea = plot->axisRect();
    plot->addLayer(QStringLiteral("wall"), plot->layer(QStringLiteral("background")),
                   QCustomPlot::limAbove);
    backWall_ = new QcpBackWall(plotArea, QStringLiteral("wall"));
    backWall_->setDepth(kDepth);
    // The ribbons lie between the back wall and the lines.
    plot->addLayer(QStringLiteral("ribbons"), plot->layer(QStringLiteral("main")),
                   QCustomPlot::limBelow);
    ribbons_ = new QcpDepthRibbons(plotArea, QStringLiteral("ribbons"));
    setOn(false);
}

void QcpDepthView::setSeries(std::vector<QcpSeriesPlot*> series)
{
    ribbons_->setSeries(std::move(series));
}

void QcpDepthView::setOn(bool on)
{
    on_ = on;
    ribbons_->setDepth(on ? kDepth : 0);
    backWall_->setVisible(on);
}
