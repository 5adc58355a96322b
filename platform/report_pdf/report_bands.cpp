/*
 * Adds a review's tolerance bands and excursions to a plot whose x axis is the record index.
 * drawReviewMarks creates the layer "bands" first, because drawBand and markExcursions put their
 * graphs and rectangles on it by name; the plot then owns what they add. bandExtent draws nothing
 * and only gives the limits that an axis must cover to show a band whole.
 */
#include "report_pdf/report_bands.h"

#include "report/review_report_text.h"

#include <qcustomplot.h>

#include <algorithm>
#include <limits>

namespace {

// Band and excursion colours are translucent, with alpha 40 and 55 of 255, so what lies behind
// them shows through. The two markRow values differ, which keeps a temperature and a humidity mark
// over the same records apart.
struct QuantityLook {
    QColor band;
    QColor excursion;
    QColor mark;
    double markRow; // the marks' height in the plot, from its top, as a share
};
const QuantityLook kTemperature{QColor(230, 90, 60, 40), QColor(220, 50, 30, 55),
                                QColor(170, 30, 20), 0.02};
const QuantityLook kHumidity{QColor(60, 120, 230, 40), QColor(40, 90, 220, 55), QColor(20, 50, 160),
                             0.08};

// The band as an area between two step lines, one step per stretch of one
// set value, so that a band around SV costs a point per set-value change,
// not per record.
void drawBand(QCustomPlot& plot, QCPAxis* valueAxis, std::span<const double> sv,
              const ToleranceBand& band, const QuantityLook& look)
{
    QVector<double> keys;
    QVector<double> lows;
    QVector<double> highs;
    for (const SetValueStretch& stretch : setValueStretches(sv)) {
        for (const size_t edge : {stretch.first, stretch.end}) {
            // Half a step to the left puts each edge between two records. Stretches 0 to 10 and 10
            // to 20 give the keys -0.5, 9.5, 9.5 and 19.5; the doubled 9.5 draws the vertical
            // step.
            keys.append(static_cast<double>(edge) - 0.5);
            lows.append(band.lowAt(sv[stretch.first]));
            highs.append(band.highAt(sv[stretch.first]));
        }
    }
    auto* low = plot.addGraph(plot.xAxis, valueAxis);
    auto* high = plot.addGraph(plot.xAxis, valueAxis);
    for (QCPGraph* edge : {low, high}) {
        edge->setLayer(QStringLiteral("bands"));
        edge->setPen(QPen(look.band.darker(110), 0.5));
        edge->removeFromLegend();
    }
    low->setData(keys, lows, true);
    high->setData(keys, highs, true);
    high->setBrush(QBrush(look.band));
    // Only the upper graph has a brush; filling towards low keeps the colour between the two
    // limits.
    high->setChannelFillGraph(low);
}

void markExcursions(QCustomPlot& plot, const std::vector<Excursion>& excursions, bool temperature,
                    const QuantityLook& look)
{
    for (size_t k = 0; k < excursions.size(); ++k) {
        const Excursion& e = excursions[k];
        auto* stretch = new QCPItemRect(&plot);
        stretch->setLayer(QStringLiteral("bands"));
        for (QCPItemPosition* corner : {stretch->topLeft, stretch->bottomRight}) {
            corner->setTypeX(QCPItemPosition::ptPlotCoords);
            corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        // e.last is inclusive: records 3 to 5 are shaded from 2.5 to 5.5, and an excursion of one
        // record still has a width.
        stretch->topLeft->setCoords(static_cast<double>(e.first) - 0.5, 0.0);
        stretch->bottomRight->setCoords(static_cast<double>(e.last) + 0.5, 1.0);
        stretch->setPen(Qt::NoPen);
        stretch->setBrush(QBrush(look.excursion));

        // No layer is set for the text, so it goes on the plot's current layer and not on "bands".
        auto* mark = new QCPItemText(&plot);
        mark->position->setTypeX(QCPItemPosition::ptPlotCoords);
        mark->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        mark->position->setCoords(static_cast<double>(e.first + e.last) / 2.0, look.markRow);
        mark->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        mark->setText(excursionMark(temperature, k));
        mark->setColor(look.mark);
        QFont font = plot.font();
        font.setBold(true);
        mark->setFont(font);
    }
}

} // namespace

std::pair<double, double> bandExtent(std::span<const double> sv, const ToleranceBand& band)
{
    // Without set values the result stays infinity and minus infinity, low above high, so a caller
    // has to rule out empty records first.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const SetValueStretch& stretch : setValueStretches(sv)) {
        low = std::min(low, band.lowAt(sv[stretch.first]));
        high = std::max(high, band.highAt(sv[stretch.first]));
    }
    return {low, high};
}

void drawReviewMarks(QCustomPlot& plot, const RecordSet& records, const ChamberReview& review,
                     const ReviewSettings& settings)
{
    if (records.isEmpty())
        return;
    // Behind the lines, over the plot's white.
    plot.addLayer(QStringLiteral("bands"), plot.layer(QStringLiteral("main")),
                  QCustomPlot::limBelow);
    drawBand(plot, plot.yAxis, records.values[TempSV], settings.temperature, kTemperature);
    drawBand(plot, plot.yAxis2, records.values[HumiSV], settings.humidity, kHumidity);
    markExcursions(plot, review.temperature.excursions, true, kTemperature);
    markExcursions(plot, review.humidity.excursions, false, kHumidity);
}
