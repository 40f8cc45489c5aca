#pragma once
// The three-player board as a plane figure: a regular hexagon of six segments, each cut into four
// by four quadrilateral cells, laid out in the units of the cells picture (origin at its top-left
// corner, y downwards, angles clockwise from +x). It names each cell by its index on the engine's
// 12 by 12 grid and finds the cell under a point. The cells picture is drawn from this same
// figure at build time, so what is seen and what is hit agree.

#include <array>
#include <memory>
#include <vector>

#include "views/gameViews/game03Items/TrivokCellVO.hpp"

namespace trivok {

class TrivokBoardGeometry {
  public:
    static constexpr int FIELD_SEGMENTS = 6;
    static constexpr double SEGMENTS_ANGLE = 60;
    static constexpr int FIELD_CELLS = 12;
    static constexpr int FIELD_SIZE = FIELD_CELLS * FIELD_CELLS;
    static constexpr int CELLS_COUNT = 96;
    // Absolute steps, in picture units, for a picture 4 x 300 wide: along the spokes from the
    // centre, and along the hexagon's edges from each corner.
    static constexpr double SPOKE_STEP = 130;
    static constexpr double EDGE_STEP = 75;
    // The cells picture's size: the hexagon's corners lie half its width from the centre.
    static constexpr int PICTURE_WIDTH = 1200;
    static constexpr int PICTURE_HEIGHT = 1040;

    using SegmentPoints = std::array<std::array<Point, 5>, 5>;

    TrivokBoardGeometry(double width, double height);

    [[nodiscard]] double width() const { return _width; }
    [[nodiscard]] double height() const { return _height; }
    [[nodiscard]] Point center() const { return _center; }
    // points()[s][i][j]: the grid points of segment s.
    [[nodiscard]] const std::array<SegmentPoints, FIELD_SEGMENTS>& points() const {
        return _points;
    }
    // The six corners and the first again.
    [[nodiscard]] const std::array<Point, FIELD_SEGMENTS + 1>& perimeterPoints() const {
        return _perimeter;
    }
    // By grid index; null where the grid has no cell.
    [[nodiscard]] const std::vector<std::shared_ptr<const TrivokCellVO>>& cells() const {
        return _cells;
    }
    [[nodiscard]] std::shared_ptr<const TrivokCellVO> cell(int index) const;

    // The cell under `p`; none outside the hexagon or on its outline. A point on a side that two
    // cells share goes to the lower index.
    [[nodiscard]] std::shared_ptr<const TrivokCellVO> getCellInfoByPoint(Point p) const;

    // The board's clockwise rotation, in degrees, for a turn 0..2 (white, red or black at the
    // bottom).
    [[nodiscard]] static double turnDegrees(int turn);
    // Colours alternate across every side, seams between segments included, with a1 dark. The
    // grid's column and row do not give that: across the seam in the middle of a sector they
    // do not alternate.
    [[nodiscard]] bool isDarkCell(int index) const;

  private:
    void initKeyPoints();
    void initCells();

    double _width;
    double _height;
    Point _center;
    std::array<SegmentPoints, FIELD_SEGMENTS> _points{};
    std::array<Point, FIELD_SEGMENTS + 1> _perimeter{};
    std::vector<std::shared_ptr<const TrivokCellVO>> _cells;
    std::array<bool, FIELD_SIZE> _dark{};
};

}  // namespace trivok
