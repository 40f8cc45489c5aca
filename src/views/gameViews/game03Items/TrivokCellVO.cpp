/*
 * Derives a cell's centre, outline and shortest side from its corners, keeping each result after
 * the first call, so the public corners must not change once one has been asked for.
 */
#include "views/gameViews/game03Items/TrivokCellVO.hpp"

#include <algorithm>
#include <cmath>

#include "framework/utils/MathUtil.hpp"

namespace trivok {

namespace {

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

Point TrivokCellVO::getCenterPoint() const {
    if (!_center) {
        // The diagonals of a convex cell always cross; the midpoint of one is a safe fallback.
        _center = MathUtil::getLinesIntersectPoint(ptLeft, ptRight, ptTop, ptBottom)
                      .value_or(Point{(ptLeft.x + ptRight.x) / 2, (ptLeft.y + ptRight.y) / 2});
    }
    return *_center;
}

const std::array<Point, 5>& TrivokCellVO::getPolyEnclosed() const {
    if (!_outline) _outline = std::array<Point, 5>{ptLeft, ptTop, ptRight, ptBottom, ptLeft};
    return *_outline;
}

double TrivokCellVO::getSmallestSideLength() const {
    if (!_smallestSide) {
        // The sides join left and right to top and bottom; left to right and top to bottom are the
        // diagonals and do not count.
        _smallestSide = std::min({distance(ptLeft, ptTop), distance(ptLeft, ptBottom),
                                  distance(ptRight, ptTop), distance(ptRight, ptBottom)});
    }
    return *_smallestSide;
}

}  // namespace trivok
