// Move-path counts of known positions, through the engine's own road and the game-level road.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/EngineTables.hpp"
#include "engine/base/Perft.hpp"
#include "engine/chess2/Chess2Engine.hpp"
#include "engine/chess2/Chess2Perft.hpp"

namespace trivok {
namespace {

using PerftRow = test::EngineTableRow;

// Sanitizer builds check every take-back of the position, which is slow: they count one ply less.
#if defined(TRIVOK_SANITIZE_ADDRESS) || defined(TRIVOK_SANITIZE_THREAD)
constexpr int MAX_DEPTH = 3;
#else
constexpr int MAX_DEPTH = 4;
#endif

// The two-player rows of tests/data/perft.tsv up to MAX_DEPTH.
std::vector<PerftRow> loadRows() {
    std::vector<PerftRow> rows = test::readEngineTable(TRIVOK_TEST_DATA "/perft.tsv", "chess2");
    std::erase_if(rows, [](const PerftRow& row) { return row.depth > MAX_DEPTH; });
    return rows;
}

class Chess2Perft : public testing::TestWithParam<PerftRow> {};

TEST_P(Chess2Perft, BothRoadsGiveTheKnownCount) {
    const PerftRow& row = GetParam();
    Chess2Engine engine;
    engine.reset();
    ASSERT_TRUE(engine.replayPosition(row.moves).ok());
    const std::string before = engine.getMovesListString();
    const auto paths = static_cast<std::uint64_t>(row.number);
    EXPECT_EQ(countMovePaths(engine, row.depth), paths);
    EXPECT_EQ(countUserMovePaths(engine, row.depth), paths);
    EXPECT_EQ(engine.getMovesListString(), before);
}

INSTANTIATE_TEST_SUITE_P(KnownPositions, Chess2Perft, testing::ValuesIn(loadRows()),
                         [](const testing::TestParamInfo<PerftRow>& param) {
                             return "row" + std::to_string(param.index) + "_depth" +
                                    std::to_string(param.param.depth);
                         });

TEST(Chess2PerftData, TableIsPresent) {
    EXPECT_GE(loadRows().size(), 9u);
}

}  // namespace
}  // namespace trivok
