#pragma once

#include <QtGlobal>
#include <array>

// A colour as the window system and both components use it: 0x00BBGGRR,
// red in the lowest byte.
using Colour = qint32;

inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;

// The system's button-face colour, as a chart background. Not a real RGB
// value: the chart resolves it to the palette's button colour.
inline constexpr Colour kSystemButtonFace = static_cast<Colour>(0x8000000F);

// Splits a colour into [red, green, blue] with remainders truncated toward
// zero, so a negative value gives components of 0 or less.
std::array<qint32, 3> splitRGB(Colour c);

// red + 256 * green + 65536 * blue of a split colour: the form in which a
// colour from a swatch, a grid cell or the colour file reaches a chart.
Colour rebuildColour(Colour c);
