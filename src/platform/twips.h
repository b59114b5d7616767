#pragma once

#include <QRect>
#include <QtMath>

// Window designs are measured in twips, 1440 to the inch: 15 to a pixel at
// the standard 96 dpi. The rate is fixed on purpose: Qt 6 takes a denser
// screen into its device pixel ratio and keeps the logical dpi at 96, so a
// logical pixel is always the design's pixel, and the point-size fonts
// scale with the windows.
namespace Twips {

inline constexpr int perPixel = 15;

inline int toPixels(int twips)
{
    return qRound(twips / double(perPixel));
}

inline int fromPixels(int pixels)
{
    return pixels * perPixel;
}

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
