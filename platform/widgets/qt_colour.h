#pragma once

#include "settings/colour.h"

#include <QColor>
#include <QString>

// A colour between its stored form and Qt's; components beyond 0..255 are
// brought within it.
QColor toQColor(Colour c);
Colour fromQColor(const QColor& c);

// A colour as a screen reader reads it out: "red 255, green 0, blue 0".
QString describeColour(Colour c);
