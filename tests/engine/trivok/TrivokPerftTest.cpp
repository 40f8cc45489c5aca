/*
 * Counts the move tree from each position of a reference table with perft and compares it with the
 * recorded number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTables.hpp"
#include "engine/trivok/TrivokEngine.hpp"

namespace trivok {
namespace {

std::vector<test::EngineTableRow> trivokRows() {
    return test::readEngineTable(TRIVOK_TEST_DATA "/perft.tsv", "trivok");
}

TEST(TrivokPerft, CountsEveryReferenceRow) {
    const std::vector<test::EngineTableRow> rows = trivokRows();
    // Without this, an empty table would pass with nothing compared.
    ASSERT_FALSE(rows.empty());
    for (const test::EngineTableRow& row : rows) {
#ifdef TRIVOK_SANITIZE_ADDRESS
        if (row.number > 1000000) continue;  // the instrumented build takes the small rows only
#endif
        // No opening book is given.
        TrivokEngine engine(nullptr, {.initChessMoves = 0});
        engine.reset();
        engine.applyPosition(row.moves);
        EXPECT_EQ(engine.perft(row.depth), row.number) << row.depth << " " << row.moves;
    }
}

}  // namespace
}  // namespace trivok
