#include "engine/trivok/TrivokSearch.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TrivokTestEngine.hpp"
#include "engine/EngineTables.hpp"
#include "engine/base/OpeningBook.hpp"

namespace trivok::test {
namespace {

using SearchRow = EngineTableRow;

std::vector<SearchRow> trivokRows() {
    return readEngineTable(TRIVOK_TEST_DATA "/search.tsv", "trivok");
}

std::vector<std::string> tablePositions() {
    return readEnginePositions(TRIVOK_TEST_DATA "/search.tsv", "trivok");
}

std::unique_ptr<TrivokTestEngine> replayed(const std::string& moves) {
    auto engine = std::make_unique<TrivokTestEngine>();
    engine->applyPosition(moves);
    EXPECT_EQ(engine->getMovesListString(), moves);
    return engine;
}

class TrivokSearchTable : public ::testing::TestWithParam<int> {};

TEST_P(TrivokSearchTable, RootValueMatchesTheReference) {
    int tested = 0;
    for (const SearchRow& row : trivokRows()) {
        if (row.depth != GetParam()) continue;
        SCOPED_TRACE(row.moves);
        const auto engine = replayed(row.moves);
        const EngineState before = engine->state();
        const std::vector<int> attacks = engine->beatenCells();
        EXPECT_EQ(TrivokSearch(*engine).run(row.depth).value, row.number);
        EXPECT_EQ(engine->state(), before);
        EXPECT_EQ(engine->beatenCells(), attacks);
        ++tested;
    }
    EXPECT_GT(tested, 0);
}

std::vector<int> testedDepths() {
    std::vector<int> depths;
    for (int depth = 3; depth <= DEEPEST; ++depth)
        depths.push_back(depth);
    return depths;
}

INSTANTIATE_TEST_SUITE_P(Depths, TrivokSearchTable, ::testing::ValuesIn(testedDepths()));

// The kings on their start cells read -10 each in the middle game and 18 in the ending.
TEST(TrivokEvaluation, TermsOnSmallPositions) {
    const std::vector<Placed> kings = {{"e1", W | KING}, {"d12", R | KING}, {"k8", B | KING}};
    const auto with = [&](std::vector<Placed> extra) {
        extra.insert(extra.end(), kings.begin(), kings.end());
        return extra;
    };
    struct Case {
        const char* name;
        std::vector<Placed> pieces;
        bool ending;
        int white;
    };
    const Case cases[] = {
        // +3000 pawns, +4 +5 +6 on a2 a3 a4, -32 for the second and third pawn on the file.
        {"three pawns on one file", with({{"a2", W | PAWN}, {"a3", W | PAWN}, {"a4", W | PAWN}}),
         false, 2993},
        // The ending's pawn blocks read 4 +6 +6; the kings 18 each.
        {"three pawns on one file, ending",
         with({{"a2", W | PAWN}, {"a3", W | PAWN}, {"a4", W | PAWN}}), true, 2966},
        {"own king off its base row",
         {{"e2", W | KING}, {"d12", R | KING}, {"k8", B | KING}},
         false,
         -12 - 24 + 20},
        {"opponent's king off its base row",
         {{"e1", W | KING}, {"d11", R | KING}, {"k8", B | KING}},
         false,
         -10 + 12 + 10 + 24},
        // In the ending a king reads 6 (d + f) and safety no longer counts.
        {"own king off its base row, ending",
         {{"e2", W | KING}, {"d12", R | KING}, {"k8", B | KING}},
         true,
         24 - 36},
        // Red and black equal: the rook on a1 aims at black's king 15 steps away.
        {"rook with equal opponents", with({{"a1", W | ROOK}}), false, 4500 + 9 + 10},
        // Red a pawn up: black is the weaker, 15 steps away; red's pawn on a11 reads 4.
        {"rook against the weaker black", with({{"a1", W | ROOK}, {"a11", R | PAWN}}), false,
         4000 + 9 + 10 - 4},
        // Black a pawn up: red is the weaker, 14 steps away; black's pawn on n7 reads 4.
        {"rook against the weaker red", with({{"a1", W | ROOK}, {"n7", B | PAWN}}), false,
         4000 + 10 + 10 - 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrivokTestEngine engine;
        engine.setUp(c.pieces, W);
        if (c.ending) engine.checkIfEndSpiel();
        ASSERT_EQ(engine.isEndSpiel(), c.ending);
        EXPECT_EQ(engine.evalutePosition(), c.white);
    }
}

// Material cancels, but each opponent's positional terms count in full against the computer's:
// one side's tables sum to 50 (king -10, knights 8, bishops 28, pawns 24); white's heavy pieces
// earn 37 against black's king, red's 24 and black's 41 against white's; three bishop pairs -6.
TEST(TrivokEvaluation, StartPosition) {
    TrivokTestEngine engine;
    EXPECT_EQ(engine.evalutePosition(), -50 + 37 - 24 - 41 - 6);
}

// Black to move can mate white, the next player, with d3-d1; black's rook on c2 guards a2 and b2.
// At depth 0 the search chooses nothing, so only the probe can play the mate.
TEST(TrivokSearch, MateInOneOnlyWhileThreePlayersAreIn) {
    for (const bool redOut : {false, true}) {
        SCOPED_TRACE(redOut ? "red out" : "three players");
        TrivokTestEngine engine;
        engine.setUp({{"a1", W | KING},
                      {"d12", R | KING},
                      {"k8", B | KING},
                      {"c2", B | ROOK},
                      {"d3", B | ROOK}},
                     B);
        if (redOut) engine.playerTimeOut(R);
        ASSERT_EQ(engine.currentUserColorToMove(), B);
        engine.setDepth(0);
        const auto made = engine.makeAIMove();
        EXPECT_EQ(made.has_value(), !redOut);
        if (made) {
            EXPECT_EQ(made->move.cellFrom, at("d3"));
            EXPECT_EQ(made->move.cellTo, at("d1"));
            EXPECT_TRUE(engine.getPlayerInfoByColor(W).checkMated);
        } else {
            EXPECT_EQ(engine.getMovesListLenght(), 0);
        }
    }
}

// White's knight on d3 is pinned to its king on d1 by black's rook on d4 and stands between
// red's rook on a3 and black's king on h3. Any knight move would let red take black's king at
// once, which the tree scores as a win for white; but the move is illegal and must not be chosen.
TEST(TrivokSearch, RootNeverChoosesAMoveThatLeavesItsKingAttacked) {
    for (int depth = 2; depth <= 4; ++depth) {
        SCOPED_TRACE(depth);
        TrivokTestEngine engine;
        engine.setUp({{"d1", W | KING},
                      {"d3", W | KNIGHT},
                      {"d12", R | KING},
                      {"a3", R | ROOK},
                      {"h3", B | KING},
                      {"d4", B | ROOK}},
                     W);
        const TrivokSearch::Result result = TrivokSearch(engine).run(depth);
        ASSERT_NE(result.move, nullptr);
        EXPECT_NE(result.move->cellFrom, at("d3"));
        EXPECT_LT(result.value, 900000);
        engine.setDepth(depth);
        const auto made = engine.makeAIMove();
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->move.cellFrom, at("d1"));
    }
}

TEST(TrivokSearch, StopFromTheStartPlaysNothingAndRestoresThePosition) {
    const auto engine = replayed(tablePositions().front());
    const EngineState before = engine->state();
    const std::vector<int> attacks = engine->beatenCells();
    int asked = 0;
    engine->funcCheckStopAI = [&asked] {
        ++asked;
        return true;
    };
    engine->setDepth(5);
    EXPECT_FALSE(engine->makeAIMove().has_value());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine->state(), before);
    EXPECT_EQ(engine->beatenCells(), attacks);

    // Stopped at its 10000th node, a hint still offers a legal move.
    const auto hint = engine->hint();
    ASSERT_TRUE(hint.has_value());
    EXPECT_TRUE(engine->isValidMove(hint->cellFrom, hint->cellTo));
    EXPECT_EQ(engine->state(), before);
}

TEST(TrivokSearch, HintSearchesAtDepthFourAndPlaysNothing) {
    TrivokTestEngine engine;
    engine.setDepth(3);
    const auto hint = engine.hint();
    ASSERT_TRUE(hint.has_value());
    EXPECT_TRUE(engine.isValidMove(hint->cellFrom, hint->cellTo));
    EXPECT_EQ(engine.getDepth(), TrivokSearch::HINT_DEPTH);
    EXPECT_EQ(engine.getMovesListLenght(), 0);
}

TEST(TrivokSearch, HintAfterTheEndIsNone) {
    TrivokTestEngine engine;
    engine.playerTimeOut(R);
    engine.playerTimeOut(B);
    ASSERT_TRUE(engine.isGameEnded());
    EXPECT_FALSE(engine.hint().has_value());
    EXPECT_FALSE(engine.makeAIMove().has_value());
}

// A book that always answers the same two cells.
class FixedBook : public OpeningBook {
  public:
    explicit FixedBook(std::pair<Cell, Cell> cells) : _cells(cells) {}
    bool isAvailable() const override { return true; }
    void reset() override {}
    std::optional<std::pair<Cell, Cell>> getRandomContinuation(const std::string&) override {
        return _cells;
    }

  private:
    std::pair<Cell, Cell> _cells;
};

TEST(TrivokSearch, BookMoveComesFirstAndARefusedOneLeavesTheChoiceToTheSearch) {
    struct Case {
        const char* name;
        std::string from, to;
        bool legal;
    };
    const Case cases[] = {{"e2-e4", "e2", "e4", true}, {"e2-e5", "e2", "e5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrivokEngine engine(std::make_shared<FixedBook>(std::pair{at(c.from), at(c.to)}),
                            {.initChessMoves = 0});
        engine.reset();
        engine.setDepth(1);
        // A hint offers the book's cells untested.
        const auto hint = engine.hint();
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(std::pair(hint->cellFrom, hint->cellTo), std::pair(at(c.from), at(c.to)));
        EXPECT_EQ(engine.getMovesListLenght(), 0);

        engine.setDepth(1);
        const auto made = engine.makeAIMove();
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(engine.getMovesListLenght(), 1);
        const bool bookPlayed = made->move.cellFrom == at(c.from) && made->move.cellTo == at(c.to);
        EXPECT_EQ(bookPlayed, c.legal);
    }
}

// The computer plays every seat to the end: a mate or stalemate of two players, or a draw by
// repetition, by the no-progress count or by bare kings. Every chosen move must be accepted.
void playToTheEnd(TrivokEngine& engine, int depth) {
    constexpr int MOVES_LIMIT = 3000;
    engine.setDepth(depth);
    while (!engine.isGameEnded() && !engine.is3PositionRepeatsDraw() &&
           engine.canDemandDraw() == 0) {
        ASSERT_LT(engine.getMovesListLenght(), MOVES_LIMIT);
        if (engine.isCurrentPlayerDeadNeedConfirm()) {
            engine.playerDeadConfirm();
            continue;
        }
        const std::string before = engine.getMovesListString();
        ASSERT_TRUE(engine.makeAIMove().has_value()) << before;
    }
}

TEST(TrivokSearch, SelfPlayAtDepthThreeRunsToTheEnd) {
    std::vector<std::string> starts = {""};
    if (OPTIMISED) {
        for (const std::string& moves : tablePositions())
            starts.push_back(moves);
    }
    for (const std::string& moves : starts) {
        SCOPED_TRACE(moves);
        const auto engine = replayed(moves);
        playToTheEnd(*engine, 3);
    }
}

}  // namespace
}  // namespace trivok::test
