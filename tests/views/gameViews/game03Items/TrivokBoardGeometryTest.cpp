/*
 * Checks the three-player board's geometry by going both ways: from a cell to its corners, centre
 * and colour, and from a point back to the cell under it. Known points are given as offsets from
 * the board's centre, and other tests walk over all cells and require that neighbours agree on
 * shared corners and differ in colour. The last tests check the soft-edged coverage used for cell
 * marks and the angle of each board turn.
 */
#include "views/gameViews/game03Items/TrivokBoardGeometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "views/gameViews/game03Items/PolygonCoverage.hpp"

namespace trivok {
namespace {

// A regular hexagon 1200 wide has sides of 600 and a height of about 1039.2, so it just fits into
// 1040.
constexpr double W = 1200, H = 1040;

class BoardGeometry : public ::testing::Test {
  protected:
    TrivokBoardGeometry geometry{W, H};
    // Initialised from the member above, so the two must stay in this order.
    Point c = geometry.center();
    Point at(double dx, double dy) const { return {c.x + dx, c.y + dy}; }
    // Turns a miss into -1, so that hits and misses can stand in the same table.
    int cellAt(Point p) const {
        const auto cell = geometry.getCellInfoByPoint(p);
        return cell ? cell->index : -1;
    }
};

void expectOffset(Point p, Point centre, double dx, double dy, const std::string& what) {
    // The expected offsets are rounded to a tenth, which alone may put them 0.05 off.
    EXPECT_NEAR(p.x - centre.x, dx, 0.06) << what;
    EXPECT_NEAR(p.y - centre.y, dy, 0.06) << what;
}

TEST_F(BoardGeometry, HasTheNinetySixCellsOfTheThreeSectors) {
    std::set<int> expected;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 12; ++col) {
            // Each colour has 32 cells, together 96 of the 144 numbers. Red's are split into two
            // blocks of four columns, while black's and white's are eight columns wide.
            const bool red = row < 4 && (col < 4 || col >= 8);
            const bool black = row >= 4 && row < 8 && col >= 4;
            const bool white = row >= 8 && col < 8;
            if (red || black || white) expected.insert(row * 12 + col);
        }
    }
    std::set<int> built;
    for (const auto& cell : geometry.cells()) {
        if (cell) built.insert(cell->index);
    }
    EXPECT_EQ(built, expected);
    EXPECT_EQ(built.size(), 96u);
}

TEST_F(BoardGeometry, MatchesTheWorkedPoints) {
    const auto& p = geometry.points();
    // This point is the middle of a side of the hexagon: 450 and 259.8 give a distance of 519.6
    // from the centre.
    expectOffset(p[1][0][4], c, 450.0, 259.8, "edge point of segment 1");
    expectOffset(p[1][1][1], c, 103.2, 178.7, "inner point of segment 1");
    expectOffset(p[1][4][1], c, 75.0, 519.6, "outer point of segment 1");

    const auto c100 = geometry.cell(100);
    expectOffset(c100->ptLeft, c, 0, 0, "100 left");
    expectOffset(c100->ptTop, c, 112.6, 65.0, "100 top");
    expectOffset(c100->ptRight, c, 103.2, 178.7, "100 right");
    expectOffset(c100->ptBottom, c, 0, 130.0, "100 bottom");
    const auto c136 = geometry.cell(136);
    expectOffset(c136->ptLeft, c, 0, 390.0, "136 left");
    expectOffset(c136->ptTop, c, 84.4, 406.2, "136 top");
    expectOffset(c136->ptRight, c, 75.0, 519.6, "136 right");
    expectOffset(c136->ptBottom, c, 0, 519.6, "136 bottom");

    const struct {
        int cell;
        double dx, dy;
    } centres[] = {{100, 56.3, 97.5}, {88, 112.6, 0.0},    {136, 42.2, 462.9},
                   {0, -562.5, 0.0},  {3, -422.0, -194.9}, {56, 379.8, -268.0}};
    for (const auto& want : centres) {
        // The centre lies halfway between ptTop and ptBottom and is not the mean of all four
        // corners. For cell 100 that gives 112.6 / 2 = 56.3 and (65 + 130) / 2 = 97.5.
        expectOffset(geometry.cell(want.cell)->getCenterPoint(), c, want.dx, want.dy,
                     "centre of " + std::to_string(want.cell));
    }
    EXPECT_EQ(geometry.cell(136)->x(), 4);
    EXPECT_EQ(geometry.cell(136)->y(), 11);
}

TEST_F(BoardGeometry, FindsTheCellUnderAPoint) {
    const struct {
        double dx, dy;
        int cell;
    } cases[] = {
        {50, 100, 100}, {560, 0, 55},     {-300, -100, 15}, {0, 0, 39},        {600, 0, -1},
        {0, -530, -1},  {-590, -400, -1}, {0.001, 0.0, 88}, {-56.3, 97.5, 99}, {42.2, 462.9, 136},
    };
    for (const auto& t : cases) {
        // The exact centre of the board is a corner of several cells and goes to 39, the lowest of
        // them, but 0.001 to the right of it the point lies in cell 88.
        EXPECT_EQ(cellAt(at(t.dx, t.dy)), t.cell) << t.dx << ", " << t.dy;
    }
    // The hexagon's corners and the middles of its top and bottom edges take no touch.
    const auto& rim = geometry.perimeterPoints();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(cellAt(rim[k]), -1) << "corner " << k;
    for (int k : {1, 4}) {
        const Point mid{(rim[k].x + rim[k + 1].x) / 2, (rim[k].y + rim[k + 1].y) / 2};
        EXPECT_EQ(cellAt(mid), -1) << "edge " << k;
    }
}

TEST_F(BoardGeometry, ACornerSharedByCellsGoesToTheLowestOfThem) {
    for (int s = 0; s < TrivokBoardGeometry::FIELD_SEGMENTS; ++s) {
        for (int i = 1; i <= 3; ++i) {
            // Indexes 1 to 3 are the corners inside a segment; 0 and 4 lie on its borders and are
            // left out.
            for (int j = 1; j <= 3; ++j) {
                const Point corner = geometry.points()[s][i][j];
                int lowest = -1;
                for (const auto& cell : geometry.cells()) {
                    if (!cell) continue;
                    for (const Point p :
                         {cell->ptLeft, cell->ptTop, cell->ptRight, cell->ptBottom}) {
                        // The comparison is exact, so cells that meet must hold the very same
                        // corner values. Cells are visited in rising order, which makes the first
                        // match the lowest.
                        if (p == corner && lowest == -1) lowest = cell->index;
                    }
                }
                EXPECT_EQ(cellAt(corner), lowest) << s << " " << i << " " << j;
            }
        }
    }
}

TEST_F(BoardGeometry, EveryCellCentreAndCornerRegionMapsBackToItsCell) {
    for (const auto& cell : geometry.cells()) {
        if (!cell) continue;
        const Point m = cell->getCenterPoint();
        EXPECT_EQ(cellAt(m), cell->index);
        // Points a little way from the centre towards each corner stay in the cell.
        for (const Point corner : {cell->ptLeft, cell->ptTop, cell->ptRight, cell->ptBottom}) {
            // Stopping at nine tenths of the way keeps the point off the corner itself, which may
            // belong to a lower cell.
            const Point inside{m.x + (corner.x - m.x) * 0.9, m.y + (corner.y - m.y) * 0.9};
            EXPECT_EQ(cellAt(inside), cell->index) << "towards a corner of " << cell->index;
        }
        EXPECT_GT(cell->getSmallestSideLength(), 60.0);
    }
}

TEST_F(BoardGeometry, NeighbouringCellsDifferInColourAndA1IsDark) {
    EXPECT_TRUE(geometry.isDarkCell(132));   // a1
    EXPECT_FALSE(geometry.isDarkCell(133));  // b1
    EXPECT_TRUE(geometry.isDarkCell(136));   // e1
    EXPECT_TRUE(geometry.isDarkCell(127));   // h2
    // Cells that share a side: a point just across the side's middle lies in the other cell.
    int shared = 0;
    for (const auto& cell : geometry.cells()) {
        if (!cell) continue;
        const auto& ring = cell->getPolyEnclosed();
        const Point m = cell->getCenterPoint();
        for (int k = 0; k < 4; ++k) {
            const Point mid{(ring[k].x + ring[k + 1].x) / 2, (ring[k].y + ring[k + 1].y) / 2};
            // Goes on past the side's middle by a twentieth of its distance from the centre, far
            // enough to leave the cell and still land in the direct neighbour.
            const Point beyond{mid.x + (mid.x - m.x) * 0.05, mid.y + (mid.y - m.y) * 0.05};
            const int other = cellAt(beyond);
            // Beyond an outer side there is no cell to compare with.
            if (other < 0) continue;
            ++shared;
            EXPECT_NE(geometry.isDarkCell(other), geometry.isDarkCell(cell->index))
                << cell->index << " and " << other;
        }
    }
    // Each shared side is counted from both of its cells. Of 96 * 4 = 384 sides 48 lie on the rim,
    // which leaves 336, so the limit shows that the loop really compared neighbours.
    EXPECT_GT(shared, 300);
}

TEST(PolygonCoverage, FadesEdgesOverOnePixelAndSharedSidesAddUpToOne) {
    const Point left[] = {{0, 0}, {4.5, 0}, {4.5, 4}, {0, 4}};
    const Point right[] = {{4.5, 0}, {8, 0}, {8, 4}, {4.5, 4}};
    const auto a = PolygonCoverage::coverage(left, 0, 0, 8, 4);
    const auto b = PolygonCoverage::coverage(right, 0, 0, 8, 4);
    // The result is stored row by row, 8 values to a row: 1 * 8 + 4 is the pixel at column 4 of
    // row 1.
    EXPECT_FLOAT_EQ(a[1 * 8 + 1], 1.0f);
    EXPECT_FLOAT_EQ(a[1 * 8 + 6], 0.0f);
    EXPECT_FLOAT_EQ(a[1 * 8 + 4], 0.5f);  // the side runs through the pixel's middle
    // The two shapes share the side at 4.5. A sum of 1 in every pixel means there is neither a gap
    // nor an overlap along it.
    for (int x = 0; x < 8; ++x)
        EXPECT_FLOAT_EQ(a[8 + x] + b[8 + x], 1.0f) << x;
    // The winding does not matter.
    const Point reversed[] = {{0, 4}, {4.5, 4}, {4.5, 0}, {0, 0}};
    EXPECT_EQ(PolygonCoverage::coverage(reversed, 0, 0, 8, 4), a);
}

TEST(BoardTurns, PutWhiteRedAndBlackAtTheBottomInTurn) {
    EXPECT_EQ(TrivokBoardGeometry::turnDegrees(0), 0);
    // Each turn adds 240 degrees, taken within a full circle: two turns make 480, which is 120,
    // and three make 720, which is 0.
    EXPECT_EQ(TrivokBoardGeometry::turnDegrees(1), 240);
    EXPECT_EQ(TrivokBoardGeometry::turnDegrees(2), 120);
    EXPECT_EQ(TrivokBoardGeometry::turnDegrees(3), 0);
}

}  // namespace
}  // namespace trivok
