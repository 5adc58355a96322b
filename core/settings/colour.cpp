#include "settings/colour.h"

std::array<qint32, 3> splitRGB(Colour c)
{
    // C++ division truncates toward zero and % takes the dividend's sign.
    const qint32 red = c % 256;
    c /= 256;
    const qint32 green = c % 256;
    c /= 256;
    const qint32 blue = c % 256;
    return {red, green, blue};
}

Colour rebuildColour(Colour c)
{
    const auto [red, green, blue] = splitRGB(c);
    return red + 256 * green + 65536 * blue;
}
