#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;
class QPainter;

// The line of small print under a saved chart picture, which names the
// record file and its records so that the picture can be traced to them.
// The font is `base` at 8 points; the strip is a line and a half high on
// `device`, nothing for an empty text.
QFont footerFont(const QFont& base);
int footerStripHeight(const QString& text, const QFont& font, QPaintDevice* device);

// Fills the strip of `width` from `top` white and writes `text` in black
// on it, cut with an ellipsis when it is wider.
void drawFooterStrip(QPainter& painter, int top, int width, const QString& text, const QFont& font);
