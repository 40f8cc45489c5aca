#pragma once
// The geometry of one cell of the three-player board: its index on the engine's 12 by 12 grid and
// the four corners of its quadrilateral, in the cells picture's units. The centre, the closed
// outline and the shortest side are worked out on first use and kept.

#include <array>
#include <optional>

#include "platform/numbers/Point.hpp"

namespace trivok {

class TrivokCellVO {
  public:
    static constexpr int GRID_WIDTH = 12;

    // The corners in the order of the board's construction; the names are labels, not screen
    // directions.
    TrivokCellVO(int index, Point left, Point top, Point right, Point bottom)
        : index(index), ptLeft(left), ptTop(top), ptRight(right), ptBottom(bottom) {}

    int index;
    Point ptLeft, ptTop, ptRight, ptBottom;

    [[nodiscard]] int x() const { return index % GRID_WIDTH; }
    [[nodiscard]] int y() const { return index / GRID_WIDTH; }
    // Where the diagonals cross.
    [[nodiscard]] Point getCenterPoint() const;
    // left, top, right, bottom and left again.
    [[nodiscard]] const std::array<Point, 5>& getPolyEnclosed() const;
    [[nodiscard]] double getSmallestSideLength() const;

  private:
    mutable std::optional<Point> _center;
    mutable std::optional<std::array<Point, 5>> _outline;
    mutable std::optional<double> _smallestSide;
};

}  // namespace trivok
