#include "views/gameViews/game03Items/TrivokBoardGeometry.hpp"

#include <cmath>

#include "framework/utils/MathUtil.hpp"

namespace trivok {

namespace {

Point getPoint(Point p, double r, double degrees) {
    const double a = MathUtil::degreesToRadians(degrees);
    return {p.x + r * std::cos(a), p.y + r * std::sin(a)};
}

// How each segment's cells (i, j) map to grid indices: base + i * di + j * dj.
struct SegmentIndexing {
    int base, di, dj;
};
constexpr std::array<SegmentIndexing, TrivokBoardGeometry::FIELD_SEGMENTS> SEGMENT_INDEXING = {{
    {88, 1, -12},   // black, to the right
    {100, 12, 1},   // white, lower right
    {99, -1, 12},   // white, lower left
    {39, -12, -1},  // red, to the left
    {44, 1, -12},   // red, upper left
    {92, -12, 1},   // black, upper right
}};

// A touch within this share of the width of a cell's centre may lie in that cell; every point
// of a cell is nearer its centre than that.
constexpr double CANDIDATE_RADIUS = 0.5 * 0.333;

}  // namespace

TrivokBoardGeometry::TrivokBoardGeometry(double width, double height)
    : _width(width), _height(height), _center{width / 2, height / 2}, _cells(FIELD_SIZE) {
    initKeyPoints();
    initCells();
}

void TrivokBoardGeometry::initKeyPoints() {
    for (int s = 0; s < FIELD_SEGMENTS; ++s) {
        const double a = SEGMENTS_ANGLE * s;
        SegmentPoints& p = _points[s];
        const Point corner = getPoint(_center, _width / 2, a);
        p[0][0] = _center;
        for (int k = 1; k <= 3; ++k) {
            p[0][k] = getPoint(_center, SPOKE_STEP * k, a - 30);
            p[k][0] = getPoint(_center, SPOKE_STEP * k, a + 30);
        }
        p[4][4] = corner;
        _perimeter[s] = corner;
        // The outer ends of the spokes lie on the hexagon's edges, in steps from the corner.
        for (int k = 0; k < 4; ++k) {
            p[k][4] = getPoint(corner, EDGE_STEP * (4 - k), a - 120);
            p[4][k] = getPoint(corner, EDGE_STEP * (4 - k), a + 120);
        }
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                p[i][j] = MathUtil::getLinesIntersectPoint(p[i][0], p[i][4], p[0][j], p[4][j])
                              .value_or(p[i][0]);
            }
        }
    }
    _perimeter[FIELD_SEGMENTS] = _perimeter[0];
}

void TrivokBoardGeometry::initCells() {
    for (int s = 0; s < FIELD_SEGMENTS; ++s) {
        const SegmentPoints& p = _points[s];
        const SegmentIndexing& at = SEGMENT_INDEXING[s];
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const int index = at.base + i * at.di + j * at.dj;
                _cells[index] = std::make_shared<TrivokCellVO>(index, p[i][j], p[i][j + 1],
                                                               p[i + 1][j + 1], p[i + 1][j]);
                // Cell (k, 0) of a segment meets cell (0, k) of the next, so the segment's
                // number joins the parity; a1 (segment 2, cell 3, 3) comes out dark.
                _dark[static_cast<std::size_t>(index)] = (i + j + s) % 2 == 0;
            }
        }
    }
}

std::shared_ptr<const TrivokCellVO> TrivokBoardGeometry::cell(int index) const {
    if (index < 0 || index >= FIELD_SIZE) return nullptr;
    return _cells[index];
}

std::shared_ptr<const TrivokCellVO> TrivokBoardGeometry::getCellInfoByPoint(Point p) const {
    if (MathUtil::isPointInPolygon(p, _perimeter) != PolygonHit::Inside) return nullptr;
    const double reach = _width * CANDIDATE_RADIUS;
    for (const auto& cell : _cells) {
        if (!cell) continue;
        const Point c = cell->getCenterPoint();
        if (std::hypot(p.x - c.x, p.y - c.y) > reach) continue;
        if (MathUtil::isPointInPolygon(p, cell->getPolyEnclosed()) != PolygonHit::Outside) {
            return cell;
        }
    }
    return nullptr;
}

bool TrivokBoardGeometry::isDarkCell(int index) const {
    return index >= 0 && index < FIELD_SIZE && _dark[static_cast<std::size_t>(index)];
}

double TrivokBoardGeometry::turnDegrees(int turn) {
    static constexpr std::array<double, 3> DEGREES = {0, 240, 120};
    return DEGREES[static_cast<std::size_t>(((turn % 3) + 3) % 3)];
}

}  // namespace trivok
