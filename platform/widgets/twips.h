#pragma once

#include <QRect>

// Window layouts are given in twips; 15 twips make one pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

inline constexpr int twipsToPixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}
