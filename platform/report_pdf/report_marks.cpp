/*
 * Shades and labels the excursions of a review on a plot, and finds the limits that an axis needs
 * to show a band whole. markExcursions adds the layer "excursions" before it calls markQuantity
 * for each quantity, since the items are put on it by name. The x axis has to count records, as
 * the excursions hold record indices.
 */
#include "report_pdf/report_marks.h"

#include "report/review_report_text.h"

#include <qcustomplot.h>

#include <algorithm>
#include <limits>

namespace {

struct QuantityLook {
    QColor stretch;
    QColor mark;
    double markRow; // the marks' height in the plot, from its top, as a share
};
// 0.02 and 0.08 put the marks of the two quantities in separate rows, so that marks over the same
// records stay apart.
const QuantityLook kTemperature{QColor(220, 50, 30, 55), QColor(170, 30, 20), 0.02};
const QuantityLook kHumidity{QColor(40, 90, 220, 55), QColor(20, 50, 160), 0.08};

void markQuantity(QCustomPlot& plot, const std::vector<Excursion>& excursions, bool temperature,
                  const QuantityLook& look)
{
    QFont font = plot.font();
    font.setBold(true);
    for (size_t k = 0; k < excursions.size(); ++k) {
        const Excursion& e = excursions[k];
        auto* stretch = new QCPItemRect(&plot);
        stretch->setLayer(QStringLiteral("excursions"));
        for (QCPItemPosition* corner : {stretch->topLeft, stretch->bottomRight}) {
            corner->setTypeX(QCPItemPosition::ptPlotCoords);
            corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        // The half steps take in the whole of the first and last record: 3 to 5 is shaded from 2.5
        // to 5.5, with its mark centred at 4.
        stretch->topLeft->setCoords(static_cast<double>(e.first) - 0.5, 0.0);
        stretch->bottomRight->setCoords(static_cast<double>(e.last) + 0.5, 1.0);
        stretch->setPen(Qt::NoPen);
        stretch->setBrush(QBrush(look.stretch));

        auto* mark = new QCPItemText(&plot);
        mark->setLayer(QStringLiteral("excursions"));
        mark->position->setTypeX(QCPItemPosition::ptPlotCoords);
        mark->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        mark->position->setCoords(static_cast<double>(e.first + e.last) / 2.0, look.markRow);
        mark->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        mark->setText(excursionMark(temperature, k));
        mark->setColor(look.mark);
        mark->setFont(font);
    }
}

} // namespace

void markExcursions(QCustomPlot& plot, const ChamberReview& review)
{
    // Behind the lines and the bands.
    plot.addLayer(QStringLiteral("excursions"), plot.layer(QStringLiteral("grid")),
                  QCustomPlot::limAbove);
    markQuantity(plot, review.temperature.excursions, true, kTemperature);
    markQuantity(plot, review.humidity.excursions, false, kHumidity);
}

std::pair<double, double> bandExtent(ValueSpan sv, const ToleranceBand& band)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    // A NaN limit is passed over, since std::min and std::max keep their first argument when the
    // comparison fails. With no set values the result stays infinity and minus infinity.
    for (const double setValue : sv) {
        low = std::min(low, band.lowAt(setValue));
        high = std::max(high, band.highAt(setValue));
    }
    return {low, high};
}
