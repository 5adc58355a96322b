/*
 * Captures end here in two steps that callers can combine: choosing between the screen grab and
 * the chart rendering itself, then composing picture and footer into one taller image.
 */
#include "chart_picture.h"

#include "widgets/footer_strip.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

bool isBlankPicture(const QImage& picture)
{
    if (picture.isNull())
        return true;
    // At four bytes a pixel, each row can be read as an array of QRgb below; another format would
    // make that cast misread it.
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

QImage withFooter(const QImage& picture, const QString& footer)
{
    const QFont font = footerFont(QGuiApplication::font());
    QImage strip(1, 1, QImage::Format_RGB32); // measured like the picture's pixels
    const int height = footerStripHeight(footer, font, &strip);
    if (height == 0 || picture.isNull())
        return picture;
    // An 800 by 600 picture with a 20 pixel strip gives 800 by 620, the strip starting at y = 600.
    QImage framed(picture.width(), picture.height() + height, QImage::Format_RGB32);
    QPainter painter(&framed);
    painter.drawImage(0, 0, picture);
    drawFooterStrip(painter, picture.height(), picture.width(), footer, font);
    painter.end();
    return framed;
}
