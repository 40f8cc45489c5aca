/*
 * Pins the colours and opacities of selection marks and board cells, which the chess and Trivok
 * getters look up by kind or by the current scheme index.
 */
#include "framework/shared/GamePallete.hpp"

#include <gtest/gtest.h>

namespace trivok {
namespace {

TEST(GamePallete, MarksByKindWithAnUnknownKindMarkedAsASelection) {
    struct Case {
        int kind;
        Color color;
        double alpha;
    };
    // Kinds 4 and -1 lie outside the known 0 to 3 and must give the same mark as kind 0.
    const Case cases[] = {{0, 0x7FFF8E, 0.5}, {1, 0x7FFF8E, 0.25}, {2, 0xB200FF, 0.1},
                          {3, 0x0094FF, 0.5}, {4, 0x7FFF8E, 0.5},  {-1, 0x7FFF8E, 0.5}};
    for (const Case& c : cases) {
        EXPECT_EQ(GamePallete::getChess2SelectCellColor(c.kind), c.color) << c.kind;
        EXPECT_EQ(GamePallete::getChess2SelectCellAlpha(c.kind), c.alpha) << c.kind;
        EXPECT_EQ(GamePallete::getTrivokSelectCellColor(c.kind), c.color) << c.kind;
        EXPECT_EQ(GamePallete::getTrivokSelectCellAlpha(c.kind), c.alpha) << c.kind;
    }
}

TEST(GamePallete, CellsFollowTheCurrentScheme) {
    GamePallete::curCellsColorsIndex = 1;
    EXPECT_EQ(GamePallete::getChess2LightCell(), Color(0xBAD488));
    EXPECT_EQ(GamePallete::getChess2DarkCell(), Color(0x88AB40));
    GamePallete::curCellsColorsIndex = 7;  // never past the table
    EXPECT_EQ(GamePallete::getChess2LightCell(), Color(0xFFCE9E));
    // The index is static and would carry over into later tests. A failed EXPECT does not leave
    // the test, so this line is still reached.
    GamePallete::curCellsColorsIndex = 0;
}

}  // namespace
}  // namespace trivok
