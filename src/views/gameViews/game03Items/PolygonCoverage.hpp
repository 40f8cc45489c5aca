#pragma once
// How much of each pixel a convex polygon covers, for drawing cells and their marks with smooth
// edges on the processor: the cells picture at build time and the cell marks at run time.

#include <span>
#include <vector>

#include "platform/numbers/Point.hpp"

namespace trivok {

class PolygonCoverage {
  public:
    // Coverage 0..1 of the pixels of a `width` by `height` block whose top-left pixel is at
    // (left, top), row by row; pixel (x, y) spans x..x+1. `polygon` is convex, in either winding,
    // and may repeat its first point at the end. An edge fades over one pixel, half inside and
    // half outside it, so two polygons that share a side add up to 1 along it.
    [[nodiscard]] static std::vector<float> coverage(std::span<const Point> polygon, int left,
                                                     int top, int width, int height);
};

}  // namespace trivok
