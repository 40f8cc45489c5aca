// The bench commands on the three-player board.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "BenchCommands.hpp"
#include "engine/base/Perft.hpp"

namespace trivok::bench {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::vector<std::string> trivokLegal(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    runLegal(*findBenchGame("trivok"), in, out);
    return lines(out.str());
}

TEST(TrivokBench, LegalListsEachColoursMovesAndReportsBadEntries) {
    const auto out = trivokLegal("\n124-100\n124-100;15-27\n124-100;124-112\n");
    ASSERT_EQ(out.size(), 4U);
    EXPECT_EQ(std::count(out[0].begin(), out[0].end(), ';'), 19);
    EXPECT_EQ(out[0].substr(0, 14), "120-96;120-108");
    EXPECT_EQ(out[1].substr(0, 9), "1-24;1-26");  // red's knight b12 to a10 and c10
    EXPECT_EQ(std::count(out[2].begin(), out[2].end(), ';'), 19);
    EXPECT_EQ(out[3], "error: entry 2 \"124-112\" is not a legal move there");
}

TEST(TrivokBench, CellsPrintsEveryNeighbourVector) {
    std::ostringstream out;
    runCells(out);
    const auto vectors = lines(out.str());
    ASSERT_EQ(vectors.size(), 96U);
    EXPECT_EQ(vectors.front(), "0\ta12\t- - - - b12 b11 a11 - -");
    EXPECT_NE(std::find(vectors.begin(), vectors.end(), "96\ta4\tb4 b3 a3 - - - a9 b9 -"),
              vectors.end());
    EXPECT_NE(std::find(vectors.begin(), vectors.end(), "99\td4\te4 e3 d3 c3 c4 c9 d9 k9 e5"),
              vectors.end());
}

TEST(TrivokBench, BothRoadsCountTheSame) {
    const BenchGame& game = *findBenchGame("trivok");
    // The start, an opening, and a game where red ran out of time: his turns pass unplayed.
    for (const std::string moves :
         {"", "122-110;13-25;67-91;138-115;15-27;68-92", "124-100;0-0;64-76;125-101"}) {
        const auto engine = game.makeEngine();
        ASSERT_EQ(replayOrError(*engine, moves), "");
        const std::string before = engine->getMovesListString();
        const std::uint64_t paths = game.countEnginePaths(*engine, 3);
        EXPECT_EQ(countUserMovePaths(*engine, 3), paths) << moves;
        EXPECT_EQ(engine->getMovesListString(), before);  // both counts leave the game as it was
    }
}

// Garbage with many skipped turns must never crash the three-player replay.
TEST(TrivokBench, SurvivesRandomMovesStrings) {
    std::mt19937 random(77);
    const std::string alphabet = "0123456789-;0-0;";
    std::string input;
    for (int line = 0; line < 1500; ++line) {
        const int length = static_cast<int>(random() % 50);
        for (int i = 0; i < length; ++i)
            input += alphabet[random() % alphabet.size()];
        input += '\n';
    }
    EXPECT_EQ(trivokLegal(input).size(), 1500U);
}

}  // namespace
}  // namespace trivok::bench
