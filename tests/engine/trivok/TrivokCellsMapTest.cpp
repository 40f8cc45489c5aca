/*
 * Checks the geometry of the three-player board and the move lists built from it, using cell names
 * such as "d4" in place of raw indexes. The first tests pin naming, sectors and neighbour vectors;
 * later ones follow rays and knight paths through those neighbours. The fixture at the end builds
 * TrivokMoveTables from a map and compares its pawn, knight, slider and king lists with fixed
 * expectations. Order matters in most comparisons, because callers address neighbours and pawn
 * targets by slot.
 */
#include "engine/trivok/TrivokCellsMap.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/trivok/TrivokMoveTables.hpp"
#include "engine/trivok/TrivokNotationHelper.hpp"

namespace trivok {
namespace {

using Map = TrivokCellsMap;
// Each colour is a single bit, so it can be combined with a piece bit: WHITE | 8 is the white pawn
// code used below, and 129 is 128 | 1, a white queen.
constexpr int WHITE = 1;
constexpr int BLACK = 2;
constexpr int RED = 4;

// The check is non-fatal: a negative cell is reported with its name but is still returned, and the
// test goes on.
int at(const std::string& name) {
    const int cell = TrivokNotationHelper::cellByName(name);
    EXPECT_GE(cell, 0) << name;
    return cell;
}

// Joins cells in range order and writes -1 as "-", so an empty slot keeps its place and a shifted
// vector can't pass for a correct one.
template <typename Range>
std::string names(const Range& range) {
    std::string text;
    for (const int cell : range) {
        if (!text.empty()) text += ' ';
        text += cell == -1 ? "-" : TrivokNotationHelper::cellName(cell);
    }
    return text;
}

TEST(TrivokCellsMap, NamesFollowTheLettersAndTwelveMinusRow) {
    // An index is row * 12 + column, with row 0 at the top. For 56 that is row 4, column 8: the
    // ninth letter is k, and 12 - 4 gives "k8".
    for (const auto& [cell, name] : std::map<int, std::string>{
             {136, "e1"}, {3, "d12"}, {56, "k8"}, {0, "a12"}, {139, "h1"}, {44, "k9"}}) {
        EXPECT_EQ(TrivokNotationHelper::cellName(cell), name);
        EXPECT_EQ(TrivokNotationHelper::cellByName(name), cell);
    }
    const TrivokNotationHelper& helper = TrivokNotationHelper::instance();
    EXPECT_EQ(helper.letterToColumnIndex('K'), 8);
    EXPECT_EQ(helper.letterToColumnIndex('n'), 11);
    // The letters i and j are left out of the column sequence, so h is column 7 and k is column 8.
    EXPECT_EQ(helper.letterToColumnIndex('i'), -1);
    EXPECT_EQ(helper.letterToColumnIndex('j'), -1);
    // Coordinates are column first, then row: 137 = 11 * 12 + 5 gives {5, 11}.
    EXPECT_EQ(helper.getCoordsByIndex(137), (std::array<int, 2>{5, 11}));
    EXPECT_EQ(helper.getIndexByCoords(5, 11), 137);
    EXPECT_TRUE(helper.isAdjacentCell(99));
    EXPECT_FALSE(helper.isAdjacentCell(98));
}

TEST(TrivokCellsMap, SectorsCoverTheBoardCells) {
    const Map map;
    std::map<int, int> perColor;
    // The grid has 144 indexes but only 96 are cells of the board. A null neighbour vector marks
    // the rest, which must be skipped before their zone is counted.
    for (int cell = 0; cell < Map::GRID_SIZE; ++cell) {
        if (map.getNeighborsVector(cell) != nullptr) ++perColor[Map::getColorOfZone(cell)];
    }
    EXPECT_EQ(perColor, (std::map<int, int>{{WHITE, 32}, {BLACK, 32}, {RED, 32}}));
    EXPECT_EQ(Map::getColorOfZone(at("d9")), RED);
    EXPECT_EQ(Map::getColorOfZone(at("e5")), BLACK);
    EXPECT_EQ(Map::getColorOfZone(at("e4")), WHITE);
}

TEST(TrivokCellsMap, NeighbourCountsFormTheExpectedHistogram) {
    const Map map;
    std::map<int, int> cellsByCount;
    int offBoard = 0;
    for (int cell = 0; cell < Map::GRID_SIZE; ++cell) {
        const Map::Vector* vector = map.getNeighborsVector(cell);
        if (vector == nullptr) {
            ++offBoard;
            continue;
        }
        const auto count =
            std::count_if(vector->begin(), vector->end(), [](int n) { return n >= 0; });
        ++cellsByCount[static_cast<int>(count)];
        // A ninth neighbour exists just on the six centre cells, where an extra diagonal meets;
        // isAdjacentCell must agree with that on every board cell.
        EXPECT_EQ(count == 9, Map::isAdjacentCell(cell)) << cell;
    }
    EXPECT_EQ(offBoard, 48);
    // The counts add up to the whole board: 6 corners, 36 other edge cells, 48 inner cells and 6
    // centre cells make 96, which with the 48 off the board fill the grid.
    EXPECT_EQ(cellsByCount, (std::map<int, int>{{3, 6}, {5, 36}, {8, 48}, {9, 6}}));
    for (const char* corner : {"a1", "h1", "a12", "n12", "h8", "n8"}) {
        const Map::Vector& vector = *map.getNeighborsVector(at(corner));
        EXPECT_EQ(std::count(vector.begin(), vector.end(), -1), 6) << corner;
    }
}

TEST(TrivokCellsMap, VectorsRunAcrossTheSeamsAndTheCentre) {
    const Map map;
    // Slots run right, bottom right, bottom, bottom left, left, top left, top, top right, then the
    // extra centre diagonal. Directions are those of the cell's own sector, so right of c4 is d4
    // but right of l9 is k9.
    const std::map<std::string, std::string> expected = {
        {"a4", "b4 b3 a3 - - - a9 b9 -"},       {"h4", "- - h3 g3 g4 g5 h5 - -"},
        {"k8", "l8 - - - e8 e7 k7 l7 -"},       {"c4", "d4 d3 c3 b3 b4 b9 c9 d9 -"},
        {"f4", "g4 g3 f3 e3 e4 e5 f5 g5 -"},    {"l9", "k9 k10 l10 m10 m9 m5 l5 k5 -"},
        {"c9", "b9 b10 c10 d10 d9 d4 c4 b4 -"}, {"f5", "e5 e6 f6 g6 g5 g4 f4 e4 -"},
        {"l5", "m5 m6 l6 k6 k5 k9 l9 m9 -"},    {"d4", "e4 e3 d3 c3 c4 c9 d9 k9 e5"},
        {"k5", "l5 l6 k6 e6 e5 e4 k9 l9 d9"},
    };
    for (const auto& [cell, vector] : expected) {
        EXPECT_EQ(names(*map.getNeighborsVector(at(cell))), vector) << cell;
    }
    // Every seam-rank file runs on into the neighbouring sector.
    const std::map<std::string, std::string> upward = {
        {"a4", "a9"}, {"b4", "b9"}, {"c4", "c9"}, {"d4", "d9"}, {"e4", "e5"}, {"f4", "f5"},
        {"g4", "g5"}, {"h4", "h5"}, {"n9", "n5"}, {"m9", "m5"}, {"l9", "l5"}, {"k9", "k5"},
        {"d9", "d4"}, {"c9", "c4"}, {"b9", "b4"}, {"a9", "a4"}, {"h5", "h4"}, {"g5", "g4"},
        {"f5", "f4"}, {"e5", "e4"}, {"k5", "k9"}, {"l5", "l9"}, {"m5", "m9"}, {"n5", "n9"}};
    // The 24 entries are 12 pairs read both ways: a4 leads up to a9 and a9 leads up to a4, since
    // up points away from the home rank of whichever sector the cell lies in.
    for (const auto& [from, to] : upward) {
        EXPECT_EQ((*map.getNeighborsVector(at(from)))[Map::D_TOP], at(to)) << from;
    }
}

TEST(TrivokCellsMap, OtherSectorsAreSeenTurnedAround) {
    Map map;
    // Seen by white, a9 has a4 below it and a10 above, the reverse of red's own view, where a4 is
    // above.
    EXPECT_EQ(names(*map.translateCellMap(at("a9"), WHITE)), "b9 b4 a4 - - - a10 b10 -");
    // This compares pointers: for the sector's own colour the stored vector itself comes back, not
    // an equal copy.
    EXPECT_EQ(map.translateCellMap(at("a9"), RED), map.getNeighborsVector(at("a9")));
    EXPECT_EQ(map.translateCellMap(at("e9"), WHITE), nullptr);  // off the board
    EXPECT_EQ(Map::getCellMapIndexByDxDy(1, -1), Map::D_BOTTOM_RIGHT);
    EXPECT_EQ(Map::getCellMapIndexByDxDy(-1, 1), Map::D_TOP_LEFT);
    EXPECT_EQ(Map::getCellMapIndexByDxDy(2, 1), Map::D_ADJACENT);
}

TEST(TrivokCellsMap, RaysThroughTheCentreForkTheBigDiagonals) {
    Map map;
    const int c = Map::THROUGH_CENTRE;
    // These are the second branches of a diagonal that splits at the centre. From c3 the branch
    // runs d4 e5 f6 g7 h8, while the plain diagonal (1, 1) checked below runs d4 k9 l10 m11 n12. A
    // cell off the big diagonals, such as d3, gets an empty ray even though it touches e4.
    const std::map<std::string, std::string> expected = {{"c3", "d4 e5 f6 g7 h8"},
                                                         {"b2", "c3 d4 e5 f6 g7 h8"},
                                                         {"d4", "e5 f6 g7 h8"},
                                                         {"e4", "k5 l6 m7 n8"},
                                                         {"d3", ""},
                                                         {"a12", "b11 c10 d9 e4 f3 g2 h1"},
                                                         {"k5", "d9 c10 b11 a12"}};
    for (const auto& [cell, ray] : expected) {
        EXPECT_EQ(names(*map.getNextCellsQRB(at(cell), c, c)), ray) << cell;
    }
    EXPECT_EQ(names(*map.getNextCellsQRB(at("c3"), 1, 1)), "d4 k9 l10 m11 n12");
    EXPECT_EQ(names(*map.getNextCellsQRB(at("e1"), 0, 1)), "e2 e3 e4 e5 e6 e7 e8");
    // An off-board start yields no ray at all, which differs from the empty ray of d3; the
    // single-cell lookups report it as -1.
    EXPECT_FALSE(map.getNextCellsQRB(4, 1, 0).has_value());  // off the board
    EXPECT_EQ(map.getNextCellPawn(WHITE, 4, 0, 1), -1);
    EXPECT_EQ(map.getNextCellKN(4, {Map::D_TOP, Map::D_TOP, Map::D_LEFT}), -1);
}

TEST(TrivokCellsMap, KnightPathsOfOneShapeMayEndApart) {
    Map map;
    // Both paths take two steps right and one up, but the order decides the end. Right, up, right
    // goes d4, d9, k9; right, right, up goes d4, e4, e5. This is why the orderings of a knight's
    // steps can't be treated as equal.
    EXPECT_EQ(map.getNextCellKN(at("c4"), {Map::D_RIGHT, Map::D_TOP, Map::D_RIGHT}), at("k9"));
    EXPECT_EQ(map.getNextCellKN(at("c4"), {Map::D_RIGHT, Map::D_RIGHT, Map::D_TOP}), at("e5"));
    // Equal steps aren't merged: {1, 1, 2} still gives all 3! = 6 orderings, so targets built from
    // them can repeat.
    EXPECT_EQ(Map::getCombos({1, 1, 2}).size(), 6U);
    EXPECT_EQ(Map::getCombos({1, 2, 3})[3], (std::array<int, 3>{2, 3, 1}));
}

class TrivokMoveTablesTest : public ::testing::Test {
  protected:
    // The map must be declared before the tables, because members are initialised in declaration
    // order and _tables is constructed from _map.
    Map _map;
    TrivokMoveTables _tables{_map};

    // Keeps each list apart, empty ones included, so tests can check the order of rays as well as
    // their cells.
    std::vector<std::string> lists(const std::string& cell, int code) {
        std::vector<std::string> result;
        for (const auto& list : _tables.lists(at(cell), code)) {
            result.push_back(names(_tables.cells(list)));
        }
        return result;
    }
    // Merges the lists into a set, so a cell shared by two branches of a forked diagonal counts
    // once.
    std::set<int> reach(int cell, int code) {
        std::set<int> result;
        for (const auto& list : _tables.lists(cell, code)) {
            for (const int target : _tables.cells(list))
                result.insert(target);
        }
        return result;
    }
};

TEST_F(TrivokMoveTablesTest, PawnSlotsFollowThePawnColour) {
    // Slots are: step forward, double step, two forward diagonals, two side neighbours, and the
    // extra centre diagonal. In these rows the double step appears only on the pawn's second rank
    // (d2, d11, h7), and side neighbours only once the pawn stands in another colour's sector, as
    // white's does on c9 with b9 and d9.
    const std::vector<std::tuple<int, std::string, std::string>> expected = {
        {WHITE, "d2", "d3 d4 c3 e3 - - -"}, {WHITE, "d4", "d9 - c9 k9 - - e5"},
        {WHITE, "e4", "e5 - d9 f5 - - k5"}, {RED, "d11", "d10 d9 k10 c10 - - -"},
        {RED, "d9", "d4 - k5 c4 - - e4"},   {BLACK, "h7", "h6 h5 - g6 - - -"},
        {BLACK, "k5", "k9 - e4 l9 - - d9"}, {WHITE, "c9", "c10 - b10 d10 b9 d9 -"},
        {RED, "a4", "a3 - b3 - b4 - -"},    {RED, "k9", "k5 - l5 e5 - - d4"},
        {BLACK, "e5", "e4 - f4 d4 - - k9"}, {WHITE, "e5", "e6 - k6 f6 k5 f5 -"}};
    for (const auto& [color, cell, slots] : expected) {
        EXPECT_EQ(names(_tables.pawnSlots(at(cell), color | 8)), slots) << color << cell;
    }
    EXPECT_EQ(names(_tables.pawnSlots(4, WHITE | 8)), "- - - - - - -");
}

TEST_F(TrivokMoveTablesTest, KnightTargetsAreSymmetricAndTotal528) {
    std::map<int, int> cellsByCount;
    int total = 0;
    for (int cell = 0; cell < Map::GRID_SIZE; ++cell) {
        if (_map.getNeighborsVector(cell) == nullptr) continue;
        const std::set<int> targets = reach(cell, 16);
        total += static_cast<int>(targets.size());
        ++cellsByCount[static_cast<int>(targets.size())];
        for (const int target : targets) {
            // If a knight gets from one cell to another, it must also get back, even across the
            // seams where directions turn around.
            EXPECT_TRUE(reach(target, 16).contains(cell)) << cell << " " << target;
        }
    }
    EXPECT_EQ(total, 528);
    // The histogram agrees with the total: 6*2 + 12*3 + 30*4 + 24*6 + 6*8 + 12*9 + 6*10 = 528,
    // over 96 cells.
    EXPECT_EQ(cellsByCount,
              (std::map<int, int>{{2, 6}, {3, 12}, {4, 30}, {6, 24}, {8, 6}, {9, 12}, {10, 6}}));
    for (const char* cell : {"c3", "f3", "c10", "l10", "f6", "l6"}) {
        EXPECT_EQ(reach(at(cell), 16).size(), 8U) << cell;
    }
    EXPECT_EQ(lists("e1", 17), std::vector<std::string>{"c2 d3 f3 g2"});
    EXPECT_EQ(lists("d4", 18), std::vector<std::string>{"b9 c10 k10 e6 f5 l9 f3 e2 c2 b3"});
}

TEST_F(TrivokMoveTablesTest, SliderRaysKeepTheirOrder) {
    // The queen's nine lists are the bishop's five (bottom left, bottom right, top left, top
    // right, centre branch) followed by left, right, up and down. Blocked directions stay as empty
    // lists, so positions don't shift.
    EXPECT_EQ(lists("e1", 129),
              (std::vector<std::string>{"", "", "d2 c3 b4 a9", "f2 g3 h4", "", "d1 c1 b1 a1",
                                        "f1 g1 h1", "e2 e3 e4 e5 e6 e7 e8", ""}));
    EXPECT_EQ(lists("c3", 36), (std::vector<std::string>{"b2 a1", "d2 e1", "b4 a9",
                                                         "d4 k9 l10 m11 n12", "d4 e5 f6 g7 h8"}));
    // The king has one list, in neighbour-slot order with the empty slots dropped.
    EXPECT_EQ(lists("d12", 260), std::vector<std::string>{"c12 k12 k11 d11 c11"});
    EXPECT_EQ(lists("d4", 257), std::vector<std::string>{"e4 e3 d3 c3 c4 c9 d9 k9 e5"});
    for (const char* centre : {"d4", "e4", "e5", "k5", "k9", "d9"}) {
        EXPECT_EQ(reach(at(centre), 130).size(), 31U) << centre;
    }
    for (const char* corner : {"a1", "h1", "a12", "n12", "h8", "n8"}) {
        // From a1 that is 7 cells along the rank, 7 up the file and 11 on the diagonal: b2, c3,
        // d4, then 4 on each branch.
        EXPECT_EQ(reach(at(corner), 130).size(), 25U) << corner;
    }
    EXPECT_TRUE(_tables.lists(4, 130).empty());
}

}  // namespace
}  // namespace trivok
