/*
 * Measures and paints the caption with metrics taken for the same paint device, so the height a
 * caller reserves matches the strip drawn, given equal text, font and device.
 */
#include "widgets/footer_strip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

QFont footerFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(8.0);
    return font;
}

int footerStripHeight(const QString& text, const QFont& font, QPaintDevice* device)
{
    if (text.isEmpty())
        return 0;
    // Rounded up to a whole unit: a font height of 13 gives 19.5, hence 20.
    return static_cast<int>(std::ceil(QFontMetricsF(font, device).height() * 1.5));
}

void drawFooterStrip(QPainter& painter, int top, int width, const QString& text, const QFont& font)
{
    if (text.isEmpty())
        return;
    const int height = footerStripHeight(text, font, painter.device());
    const QFontMetricsF metrics(font, painter.device());
    painter.save();
    painter.fillRect(QRect(0, top, width, height), Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Leaves one average character free at each side.
    const double indent = metrics.averageCharWidth();
    const QRectF line(indent, top, width - 2 * indent, height);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, line.width()));
    painter.restore();
}
