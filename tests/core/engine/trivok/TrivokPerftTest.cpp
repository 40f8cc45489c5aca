/*
 * Checks TrivokEngine::perft against the reference counts in perft.tsv, with a new engine set to
 * each row's position.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine/trivok/TrivokEngine.hpp"

namespace trivok {
namespace {

struct PerftRow {
    int depth = 0;
    long long nodes = 0;
    std::string moves;
};

std::vector<PerftRow> trivokRows() {
    // Without the variable, the path is taken from the current directory.
    const char* root = std::getenv("TRIVOK_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/data/perft.tsv");
    std::vector<PerftRow> rows;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string game, depth, nodes, moves;
        std::getline(fields, game, '\t');
        std::getline(fields, depth, '\t');
        std::getline(fields, nodes, '\t');
        std::getline(fields, moves, '\t');
        // Numbers are converted only for rows of this game, so the other rows' columns are never
        // parsed.
        if (game == "trivok") rows.push_back({std::stoi(depth), std::stoll(nodes), moves});
    }
    return rows;
}

TEST(TrivokPerft, CountsEveryReferenceRow) {
    const std::vector<PerftRow> rows = trivokRows();
    // A file that cannot be opened yields no rows, and the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(rows.empty());
    for (const PerftRow& row : rows) {
#ifdef TRIVOK_SANITIZE_ADDRESS
        if (row.nodes > 1000000) continue;  // the instrumented build takes the small rows only
#endif
        TrivokEngine engine(nullptr, {.initChessMoves = 0});
        engine.reset();
        engine.applyPosition(row.moves);
        EXPECT_EQ(engine.perft(row.depth), row.nodes) << row.depth << " " << row.moves;
    }
}

}  // namespace
}  // namespace trivok
