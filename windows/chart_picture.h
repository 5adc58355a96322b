#pragma once

#include <QImage>
#include <QString>

class QWidget;

// The picture of a chart for its capture: the screen's pixels as grabbed,
// or, where the window system gave none (an empty grab, as in a Wayland
// session, or a blank one), the chart rendered by itself.
QImage chartPicture(const QImage& screenGrab, QWidget& chart);

// The picture with the `footer` line in a white strip under it; the
// picture itself unchanged when the footer is empty.
QImage withFooter(const QImage& picture, const QString& footer);

// True when a picture holds nothing: no pixels, or all of one colour.
bool isBlankPicture(const QImage& picture);
