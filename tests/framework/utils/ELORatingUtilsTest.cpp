/*
 * Checks a single Elo rating step, through calc() with an outcome code and through its three
 * shortcuts.
 */
#include <gtest/gtest.h>

#include "framework/utils/ELORatingUtils.hpp"

namespace trivok {
namespace {

struct EloCase {
    double own, opponent;
    int outcome;
    double expected;
};

TEST(ELORatingUtils, OneStepWithItsFactorAndHalfUpRounding) {
    // Equal ratings expect half a point, so a win at K 15 adds 7.5 and 107.5 becomes 108. Against
    // 900 a rating of 0 expects only about 0.006: a win adds 14.9, a draw 7.4, and a loss takes
    // off 0.08, which rounds back to 0.
    const EloCase cases[] = {
        {100, 100, ELORatingUtils::WIN, 108},  // 107.5 rounds up
        {100, 100, ELORatingUtils::LOSE, 93},  // 92.5 rounds up
        {100, 100, ELORatingUtils::DRAW, 100},
        {2400, 2400, ELORatingUtils::WIN, 2405},  // K 10 from 2400 on
        {2400, 2400, ELORatingUtils::LOSE, 2395},
        {2399, 2399, ELORatingUtils::WIN, 2407},  // K 15 below: 2406.5
        {0, 900, ELORatingUtils::WIN, 15},
        {0, 900, ELORatingUtils::LOSE, 0},
        {0, 900, ELORatingUtils::DRAW, 7},
        {100, 100, 7, 93},  // any other outcome is a loss
    };
    for (const EloCase& c : cases) {
        EXPECT_EQ(ELORatingUtils::calc(c.own, c.opponent, c.outcome), c.expected)
            << c.own << " v " << c.opponent << " outcome " << c.outcome;
    }
    EXPECT_EQ(ELORatingUtils::calcWin(100, 100), 108);
    EXPECT_EQ(ELORatingUtils::calcLose(100, 100), 93);
    EXPECT_EQ(ELORatingUtils::calcDraw(0, 900), 7);
}

}  // namespace
}  // namespace trivok
