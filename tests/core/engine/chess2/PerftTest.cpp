// Move-path counts of known positions, through the engine's own road and the game-level road.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/engine/base/Perft.hpp"
#include "core/engine/chess2/Chess2Engine.hpp"
#include "core/engine/chess2/Chess2Perft.hpp"

namespace trivok {
namespace {

struct PerftRow {
    int depth;
    std::uint64_t paths;
    std::string moves;
};

void PrintTo(const PerftRow& row, std::ostream* out) {
    *out << "depth " << row.depth << " after \"" << row.moves << '"';
}

// Sanitizer builds check every take-back of the position, which is slow: they count one ply less.
#if defined(TRIVOK_SANITIZE_ADDRESS) || defined(TRIVOK_SANITIZE_THREAD)
constexpr int MAX_DEPTH = 3;
#else
constexpr int MAX_DEPTH = 4;
#endif

// The two-player rows of tests/data/perft.tsv up to MAX_DEPTH.
std::vector<PerftRow> loadRows() {
    std::ifstream file(TRIVOK_TEST_DATA "/perft.tsv");
    std::vector<PerftRow> rows;
    std::string line;
    std::getline(file, line);  // header
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string game;
        PerftRow row;
        std::getline(fields, game, '\t');
        fields >> row.depth >> row.paths;
        fields.ignore(1);
        std::getline(fields, row.moves);
        if (game == "chess2" && row.depth <= MAX_DEPTH) rows.push_back(row);
    }
    return rows;
}

class Chess2Perft : public testing::TestWithParam<PerftRow> {};

TEST_P(Chess2Perft, BothRoadsGiveTheKnownCount) {
    const PerftRow& row = GetParam();
    Chess2Engine engine;
    engine.reset();
    ASSERT_TRUE(engine.replayPosition(row.moves).ok());
    const std::string before = engine.getMovesListString();
    EXPECT_EQ(countMovePaths(engine, row.depth), row.paths);
    EXPECT_EQ(countUserMovePaths(engine, row.depth), row.paths);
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
