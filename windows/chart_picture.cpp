#include "chart_picture.h"

#include <QPixmap>
#include <QWidget>

bool isBlankPicture(const QImage& picture)
{
    if (picture.isNull())
        return true;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int row = 0; row < pixels.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
        for (int column = 0; column < pixels.width(); ++column)
            if (line[column] != first)
                return false;
    }
    return true;
}

QImage chartPicture(const QImage& screenGrab, QWidget& chart)
{
    if (!isBlankPicture(screenGrab))
        return screenGrab;
    return chart.grab().toImage();
}
