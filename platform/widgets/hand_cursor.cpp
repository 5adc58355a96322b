/*
 * Paints a white, black-edged hand into a pixmap and gives out one shared cursor made from it.
 */
#include "widgets/hand_cursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap drawHand()
{
    QPixmap picture(32, 32);
    // A new pixmap's pixels are undefined, so without this fill the space round the hand could
    // show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    // Index finger pointing up with its tip at (12, 1), then the fist.
    hand.addRoundedRect(QRectF(10, 1, 5, 16), 2.5, 2.5);
    hand.addRoundedRect(QRectF(15, 9, 4.5, 10), 2.2, 2.2);
    hand.addRoundedRect(QRectF(19.5, 10, 4.5, 10), 2.2, 2.2);
    hand.addRoundedRect(QRectF(24, 11.5, 4, 9), 2, 2);
    hand.addRoundedRect(QRectF(5, 12, 5.5, 8), 2.5, 2.5);
    hand.addRoundedRect(QRectF(8, 15, 20, 14), 4, 4);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(hand.simplified());
    return picture;
}

} // namespace

const QCursor& handCursor()
{
    // Built at the first call, which needs the QApplication to exist already.
    static const QCursor cursor(drawHand(), 12, 1);
    return cursor;
}
