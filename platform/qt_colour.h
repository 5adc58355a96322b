#pragma once

#include "settings/colour.h"

#include <QColor>

// A colour between its stored form and Qt's; components beyond 0..255 are
// brought within it.
QColor toQColor(Colour c);
Colour fromQColor(const QColor& c);
