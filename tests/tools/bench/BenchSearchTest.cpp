// The search command's line: the root value, the chosen move, the positions and the seconds.

#include <gtest/gtest.h>

#include <sstream>

#include "BenchCommands.hpp"

namespace trivok::bench {
namespace {

constexpr const char* MIDDLE_GAME =
    "57-42;6-21;51-35;11-27;58-37;2-20;52-44;8-16;61-43;0-8;62-45;21-31;37-28;1-11;60-62;11-28;"
    "45-28;14-22;54-38;31-21;53-37;21-11;44-36;11-28";

TEST(BenchSearch, PrintsValueMovePositionsAndSeconds) {
    std::ostringstream out;
    ASSERT_EQ(runSearch(*findBenchGame("chess2"), 4, MIDDLE_GAME, true, out), 0);
    std::istringstream lines(out.str());
    std::string value, move, positions, seconds, pool;
    std::getline(lines, value, '\t');
    std::getline(lines, move, '\t');
    std::getline(lines, positions, '\t');
    std::getline(lines, seconds);
    std::getline(lines, pool);
    EXPECT_EQ(value, "31");
    EXPECT_EQ(move, "37-28");
    EXPECT_GT(std::stol(positions), 10000);
    EXPECT_GE(std::stod(seconds), 0.0);
    EXPECT_EQ(pool.rfind("move records in the pool: ", 0), 0u) << pool;
}

TEST(BenchSearch, RefusesAMovesStringThatDoesNotReplay) {
    std::ostringstream out;
    EXPECT_EQ(runSearch(*findBenchGame("chess2"), 2, "52-20", false, out), 1);
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace trivok::bench
