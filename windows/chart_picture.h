#pragma once

#include <QImage>

class QWidget;

// The picture of a chart for its capture: the screen's pixels as grabbed,
// or, where the window system gave none (an empty grab, as in a Wayland
// session, or a blank one), the chart rendered by itself.
QImage chartPicture(const QImage& screenGrab, QWidget& chart);

// True when a picture holds nothing: no pixels, or all of one colour.
bool isBlankPicture(const QImage& picture);
