#include "engine/chess2/Chess2Search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EngineTables.hpp"
#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

using test::DEEPEST;

constexpr int MATE_IN_ONE = 1000000 - 2;

// Scholar's mate: white to move mates with the queen taking on f7 (h5 = 31, f7 = 13).
constexpr const char* SCHOLARS_MATE = "52-36;12-28;61-34;1-18;59-31;6-21";

// White's knight has shuffled d2-b3 twice (list positions 6 and 10, no capture since), so
// d2-b3 now repeats the line. Black is a pawn up, so a draw would beat every honest move.
constexpr const char* KNIGHT_SHUFFLE =
    "51-35;12-28;55-47;28-35;57-51;8-16;51-41;16-24;41-51;15-23;"
    "51-41;23-31;41-51";

struct Game {
    Chess2Engine engine{nullptr, EngineParams{0}};
    explicit Game(const std::string& moves) {
        engine.reset();
        engine.applyPosition(moves);
        EXPECT_EQ(engine.getMovesListString(), moves);
    }
    Chess2Search::Result search(int depth) { return Chess2Search(engine).run(depth); }
};

std::string cells(const ChessMoveInfo* move) {
    if (move == nullptr) return "none";
    return std::to_string(move->cellFrom) + "-" + std::to_string(move->cellTo);
}

using SearchRow = test::EngineTableRow;

std::vector<SearchRow> chess2Rows() {
    return test::readEngineTable(TRIVOK_TEST_DATA "/search.tsv", "chess2");
}

// Positions visited by the depth-4 searches of the table, in its order.
const std::vector<std::int64_t> DEPTH_4_POSITIONS = {17710, 40343, 120340, 101546, 396994, 8176};

class SearchTable : public ::testing::TestWithParam<int> {};

TEST_P(SearchTable, RootValueMatchesTheReference) {
    const std::vector<SearchRow> rows = chess2Rows();
    ASSERT_FALSE(rows.empty());
    int tested = 0;
    for (const SearchRow& row : rows) {
        if (row.depth != GetParam()) continue;
        SCOPED_TRACE(row.moves);
        Game game(row.moves);
        const std::string before = game.engine.getMovesListString();
        const std::vector<CellCode> board = game.engine.field();
        const Chess2Search::Result result = game.search(row.depth);
        EXPECT_EQ(result.value, row.number);
        // The positions visited pin the whole tree, the order of equal keys included.
        if (row.depth == 4) {
            EXPECT_EQ(result.nodes, DEPTH_4_POSITIONS.at(static_cast<std::size_t>(tested)));
        }
        EXPECT_EQ(game.engine.field(), board);
        EXPECT_EQ(game.engine.getMovesListString(), before);
        ++tested;
    }
    EXPECT_GT(tested, 0);
}

std::vector<int> testedDepths() {
    std::vector<int> depths;
    for (int depth = 4; depth <= DEEPEST; ++depth)
        depths.push_back(depth);
    return depths;
}

INSTANTIATE_TEST_SUITE_P(Depths, SearchTable, ::testing::ValuesIn(testedDepths()));

// Values from white's view; the evaluation scores for the side to move.
TEST(Chess2Evaluation, TermsOnSmallPositions) {
    struct Case {
        const char* name;
        std::string moves;
        int white;
    };
    const Case cases[] = {
        {"start", "", 0},
        {"e2-e4: pawn table 0 to 16", "52-36", 16},
        // +1000 pawn, +16 d5 pawn, -16 doubled d-pawns, -20 black knight g8-f6.
        {"doubled pawns", "52-36;11-27;36-27;6-21", 980},
        // +6000 two knights, +26 pawn tables, -32 tripled d-pawns, +8 black knights' tables.
        {"tripled pawns",
         "52-44;1-18;55-47;18-33;47-39;33-43;50-43;6-23;48-40;23-29;40-32;29-35;44-35", 6002},
        // e-pawns cancel; king e1-e2 -2, uncastled off its row -24, black's heavy pieces 3 nearer.
        {"uncastled king off its row", "52-36;12-28;60-52", -29},
        {"uncastled king on its row", "52-36;12-28;62-45;1-18;61-34;5-26;54-46;11-19;60-61", -2},
        {"castled king off its row",
         "52-36;12-28;62-45;1-18;61-34;5-26;60-62;6-21;54-46;11-19;62-54", -22},
        // 15000 in pieces each: the ending tables, and the uncastled king on d2 costs nothing.
        {"ending",
         "52-44;13-21;51-43;12-28;54-38;9-17;59-45;5-33;57-51;33-51;60-51;1-18;45-18;11-18;61-54;"
         "3-27;54-27;18-27",
         -6},
        // -3000 bishop, -14 its table, -4 black knight b8-a6, -6 the lost bishop pair.
        {"bishop pair lost", "52-36;12-28;61-16;1-16", -3024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(c.moves);
        const int sign = game.engine.currentUserColorToMove() == ChessCodes::COLOR_WHITE ? 1 : -1;
        EXPECT_EQ(sign * Chess2Search(game.engine).evalutePosition(), c.white);
    }
}

TEST(Chess2Search, FindsMateInOneAtEveryDepth) {
    struct Case {
        const char* name;
        std::string moves;
        const char* mate;
        int value;
    };
    const Case cases[] = {
        // The reply leaves a king to be captured at ply 2.
        {"scholar's mate", SCHOLARS_MATE, "31-13", MATE_IN_ONE},
        // The mated side has king moves only: its king-only test scores the mate at ply 1.
        {"bishop mates a lone king",
         "57-42;14-22;62-45;6-21;63-62;21-38;51-35;38-55;45-55;1-18;59-43;18-35;43-22;35-52;22-13;"
         "4-13;60-52;5-23;58-23;10-26;55-38;11-27;42-27;2-38;53-45;38-45;54-45;3-27;52-60;27-48;"
         "56-48;0-5;48-8;5-3;8-9;3-6;62-6;13-6;9-12;26-34",
         "61-34", MATE_IN_ONE + 1},
    };
    for (const Case& c : cases) {
        for (int depth = 1; depth <= DEEPEST; ++depth) {
            SCOPED_TRACE(std::string(c.name) + " at depth " + std::to_string(depth));
            Game game(c.moves);
            const Chess2Search::Result result = game.search(depth);
            EXPECT_EQ(cells(result.move), c.mate);
            // One ply sees only the material; the reply that must lose the king needs two.
            if (depth >= 2) {
                EXPECT_EQ(result.value, c.value);
            }
            game.engine.setDepth(depth);
            ASSERT_TRUE(game.engine.makeAIMove().has_value());
            EXPECT_TRUE(game.engine.isCheckMate());
        }
    }
}

TEST(Chess2Search, StopFromTheStartPlaysNothingAndRestoresThePosition) {
    const std::string moves = chess2Rows().front().moves;
    Game game(moves);
    const std::vector<CellCode> board = game.engine.field();
    int asked = 0;
    game.engine.funcCheckStopAI = [&asked] {
        ++asked;
        return true;
    };
    game.engine.setDepth(4);
    EXPECT_FALSE(game.engine.makeAIMove().has_value());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(game.engine.field(), board);
    EXPECT_EQ(game.engine.getMovesListString(), moves);

    // A search that ends before its 10000th node never asks.
    game.engine.setDepth(1);
    EXPECT_TRUE(game.engine.makeAIMove().has_value());
    EXPECT_EQ(asked, 1);
}

TEST(Chess2Search, RepeatingRootMoveThatExposesTheKingLosesIt) {
    // Black's bishop pins the knight on d2, so the repetition d2-b3 is illegal.
    const std::string pinned = std::string(KNIGHT_SHUFFLE) + ";5-33";
    for (int depth = 1; depth <= 4; ++depth) {
        SCOPED_TRACE(depth);
        Game game(pinned);
        const Chess2Search::Result result = game.search(depth);
        EXPECT_NE(cells(result.move), "51-41");
        EXPECT_LT(result.value, 0);
        game.engine.setDepth(depth);
        EXPECT_TRUE(game.engine.makeAIMove().has_value());
    }
}

TEST(Chess2Search, LegalRepeatingRootMoveScoresADraw) {
    const std::string free = std::string(KNIGHT_SHUFFLE) + ";24-32";
    for (int depth = 1; depth <= 4; ++depth) {
        SCOPED_TRACE(depth);
        Game game(free);
        const Chess2Search::Result result = game.search(depth);
        EXPECT_EQ(result.value, 0);
        EXPECT_EQ(cells(result.move), "51-41");
    }
}

TEST(Chess2Search, StoppedHintOffersOnlyALegalMove) {
    // White's queen on h4 checks the black king on e7; black to move.
    Game game("55-47;12-20;52-36;10-18;59-38;4-12;50-34;8-24;38-39");
    game.engine.setDepth(6);
    const auto free = game.engine.hint();
    ASSERT_TRUE(free.has_value());
    EXPECT_EQ(game.engine.getDepth(), Chess2Search::HINT_DEPTH);
    const auto targets = game.engine.getCellsToMoveTo(free->cellFrom);
    ASSERT_TRUE(targets.has_value());
    EXPECT_NE(std::find(targets->begin(), targets->end(), free->cellTo), targets->end());

    // Stopped at its 10000th node, the root has chosen f7-f5, which leaves the king in check.
    game.engine.funcCheckStopAI = [] { return true; };
    EXPECT_FALSE(game.engine.hint().has_value());
}

TEST(Chess2Search, NoMoveOnceTheGameIsDecided) {
    const char* decided[] = {
        "53-45;12-28;54-38;3-39",                       // fool's mate
        "62-45;6-21;45-62;21-6;62-45;6-21;45-62;21-6",  // the start position a third time
    };
    for (const char* moves : decided) {
        SCOPED_TRACE(moves);
        Game game(moves);
        EXPECT_FALSE(game.engine.hint().has_value());
        EXPECT_FALSE(game.engine.makeAIMove().has_value());
        EXPECT_EQ(game.engine.getMovesListString(), moves);
    }
}

// A book that always offers the same two cells.
class FixedBook : public OpeningBook {
  public:
    explicit FixedBook(std::pair<Cell, Cell> cells) : _cells(cells) {}
    bool isAvailable() const override { return true; }
    void reset() override {}
    std::optional<std::pair<Cell, Cell>> getRandomContinuation(const std::string& key) override {
        lastKey = key;
        return _cells;
    }
    std::string lastKey;

  private:
    std::pair<Cell, Cell> _cells;
};

TEST(Chess2Search, BookMoveComesBeforeTheSearch) {
    const auto book = std::make_shared<FixedBook>(std::pair<Cell, Cell>{52, 36});
    Chess2Engine engine(book, EngineParams{0});
    engine.reset();
    engine.applyPosition("51-35;11-27");
    const auto hint = engine.hint();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(cells(&*hint), "52-36");
    EXPECT_EQ(book->lastKey, "51351127");
    EXPECT_EQ(engine.getMovesListString(), "51-35;11-27");

    const auto played = engine.makeAIMove();
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(cells(&played->move), "52-36");
    EXPECT_EQ(engine.getMovesListString(), "51-35;11-27;52-36");
}

TEST(Chess2Search, BookMoveTheRulesRefuseLeavesItToTheSearch) {
    // e2-e5 is no move: the hint offers it untested, the computer searches instead.
    const auto book = std::make_shared<FixedBook>(std::pair<Cell, Cell>{52, 28});
    Chess2Engine engine(book, EngineParams{0});
    engine.reset();
    engine.setDepth(2);
    const auto hint = engine.hint();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(cells(&*hint), "52-28");
    engine.setDepth(2);
    const auto played = engine.makeAIMove();
    ASSERT_TRUE(played.has_value());
    EXPECT_NE(cells(&played->move), "52-28");
    EXPECT_EQ(engine.getMovesListLenght(), 1);
}

TEST(Chess2Search, PlaysAgainstItselfWithoutARefusedMove) {
    // Whenever a legal move exists and no draw stands, the computer plays one. These games end
    // by repetition at depth 1 and by mate at depths 2 and 3.
    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(depth);
        Game game("");
        game.engine.setDepth(depth);
        for (int ply = 0; ply < 300; ++ply) {
            if (game.engine.isGameEnded() || game.engine.is3PositionRepeatsDraw() ||
                game.engine.canDemandDraw() != 0) {
                break;
            }
            const std::string before = game.engine.getMovesListString();
            ASSERT_TRUE(game.engine.makeAIMove().has_value()) << before;
            ASSERT_EQ(game.engine.getMovesListLenght(), ply + 1);
        }
        EXPECT_TRUE(game.engine.isGameEnded() || game.engine.is3PositionRepeatsDraw());
    }
}

TEST(Chess2Search, PoolHoldsOnlyTheCurrentLine) {
    // A middle-game position: tens of thousands of nodes at depth 4, a million at depth 6.
    Game game(chess2Rows()[3].moves);
    const Chess2Search::Result result = game.search(DEEPEST);
    EXPECT_GT(result.nodes, 10000);
    // Each node gives its records back: a few hundred serve the whole search.
    EXPECT_LT(ChessMoveInfo::getPullTotalCount(), 2000);
}

}  // namespace
}  // namespace trivok
