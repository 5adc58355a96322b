/*
 * Packs a colour with red in the lowest byte, so pure green is 65280, and words the spoken text
 * from the clamped components.
 */
#include "widgets/qt_colour.h"

QColor toQColor(Colour c)
{
    const auto [red, green, blue] = splitRGB(c);
    return QColor(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
}

Colour fromQColor(const QColor& c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

QString describeColour(Colour c)
{
    const QColor shown = toQColor(c);
    return QStringLiteral("red %1, green %2, blue %3")
        .arg(shown.red())
        .arg(shown.green())
        .arg(shown.blue());
}
