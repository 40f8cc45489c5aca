/*
 * Checks the bookkeeping that GameEngine shares between games: move history, turn order, places,
 * milestones and position counts. A stub engine without a board records moves and passes the turn
 * round its list of colours, while the tests take players out directly by mate, stalemate or
 * time-out. Each test calls reset() before it plays, because the stub's constructor does not. An
 * eliminated player keeps a turn in the cycle, so a test that plays on has to call
 * trySkipMoveForDeadPlayer() when that turn comes.
 */
#include "engine/base/GameEngine.hpp"

#include <gtest/gtest.h>

namespace trivok {
namespace {

// A board-less engine that accepts any move between two different cells of its grid, so that
// the base's bookkeeping can be driven without move rules.
class ScriptedEngine : public GameEngine {
  public:
    explicit ScriptedEngine(std::vector<Colour> colours, int size = 64)
        : GameEngine(nullptr, EngineParams{0}), _colours(std::move(colours)), _size(size) {}

    // Sizes other than 64 get a width of 12, so the grid is consistent for the two sizes in use: 8
    // x 8 = 64 and 12 x 12 = 144.
    int gameFieldWidth() const override { return _size == 64 ? 8 : 12; }
    int gameFieldHeight() const override { return gameFieldWidth(); }
    int gameFieldSize() const override { return _size; }
    void reset() override {
        resetCommonState(_colours);
        finishReset();
    }
    bool makeUserMove(Cell from, Cell to, PieceBit promotion, bool milestone) override {
        // Checked before anything is stored, so a refused move leaves history and turn as they
        // were. On 64 cells, 7-7 fails as a move to its own cell, and 64 as a cell past the last
        // one, 63.
        if (from == to || from < 0 || to < 0 || from >= _size || to >= _size) return false;
        ChessMoveInfo move;
        move.cellFrom = from;
        move.cellTo = to;
        move.isPawnTransorm = promotion != 0;
        move.pawnTransormFigure = promotion;
        move.isMilestone = milestone;
        append(move);
        return true;
    }
    bool trySkipMoveForDeadPlayer() override {
        // Nothing is appended while the side to move is alive. For a player who is out, the entry
        // keeps its default cells and shows as 0-0 in the moves string.
        if (players().alive[static_cast<std::size_t>(turn().mover)]) return false;
        ChessMoveInfo dead;
        dead.isDeadMove = true;
        append(dead);
        return true;
    }
    void playerTimeOut(Colour colour) override {
        takePlayerOutOnTime(colour < 0 ? turn().mover : colour);
    }
    // No rules, no computer: what the bookkeeping never asks for.
    std::optional<std::vector<Cell>> getCellsToMoveTo(Cell) override { return std::nullopt; }
    bool isTransformMove(Cell, Cell) override { return false; }
    bool undoUserMove(int) override { return false; }
    bool checkIfCheckMate(bool, Colour) override { return false; }
    int canDemandDraw() override { return 0; }
    std::optional<ChessMoveMadeModel> makeAIMove(bool) override { return std::nullopt; }
    std::optional<ChessMoveInfo> hint() override { return std::nullopt; }
    void setDepth(int) override {}
    int getDepth() const override { return 0; }
    std::unique_ptr<GameEngine> makeSearchHelper() const override { return nullptr; }
    MoveList generateMoves(int) override { return {}; }

    // The side to move is mated (or stalemated) by the previous mover.
    void eliminate(int flag) { udpateMoveCheckStatus(flag, _colours[0]); }

    using GameEngine::_getPositionCode;

  private:
    void append(const ChessMoveInfo& move) {
        history().moves[static_cast<std::size_t>(history().count++)] = keepMove(move);
        const auto after = [this](Colour colour) {
            // The colour must be in _colours, since the iterator found is advanced. The order
            // wraps at the end: with white, red, black, black is followed by white.
            const auto at = std::find(_colours.begin(), _colours.end(), colour);
            return at + 1 == _colours.end() ? _colours.front() : *(at + 1);
        };
        const Colour mover = after(turn().mover);
        // With three colours and white having moved, the order becomes red, black, white; with two
        // colours the third argument is 0.
        setTurnOrder(mover, after(mover), _colours.size() > 2 ? after(after(mover)) : 0);
    }

    std::vector<Colour> _colours;
    int _size;
};

const std::vector<Colour> TWO = {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK};
const std::vector<Colour> THREE = {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_RED,
                                   ChessCodes::COLOR_BLACK};

TEST(GameEngineBase, MovesStringRoundTripsAndRefusedEntriesAreSkipped) {
    ScriptedEngine engine(TWO);
    engine.reset();
    engine.applyPosition("52-36;12-28;12-4-128");
    EXPECT_EQ(engine.getMovesListString(), "52-36;12-28;12-4-128");
    engine.applyPosition("");
    EXPECT_EQ(engine.getMovesListLenght(), 3);  // the empty text leaves the game alone

    // Entries are numbered from 0, so 7-7 is entry 1. The replay goes on past it and keeps 12-28,
    // and the report still names 7-7 although x-1 is refused later.
    const ReplayReport report = engine.replayPosition("52-36;7-7;12-28;x-1");
    EXPECT_EQ(engine.getMovesListString(), "52-36;12-28");
    EXPECT_EQ(report.failedEntry, 1);
    EXPECT_EQ(report.failedText, "7-7");
}

TEST(GameEngineBase, BookKeyPadsEachMove) {
    ScriptedEngine two(TWO);
    two.reset();
    two.applyPosition("48-40;8-16");
    // Cells are padded to two digits on 64 cells, so 8-16 gives 0816, and to three on 144, so 76
    // gives 076.
    EXPECT_EQ(two._getPositionCode(), "48400816");
    ScriptedEngine three(THREE, 144);
    three.reset();
    three.applyPosition("100-76");
    EXPECT_EQ(three._getPositionCode(), "100076");
}

TEST(GameEngineBase, LastMovePassesOverDeadEntries) {
    ScriptedEngine engine(THREE, 144);
    engine.reset();
    engine.applyPosition("100-76;20-30");
    engine.playerTimeOut(ChessCodes::COLOR_BLACK);
    ASSERT_TRUE(engine.trySkipMoveForDeadPlayer());
    EXPECT_EQ(engine.getMovesListString(), "100-76;20-30;0-0");
    // Offset 0 lands on the 0-0 entry and steps back to 20-30, which offset 1 reaches directly;
    // offset 3 lies before the first move.
    EXPECT_EQ(engine.getLastMove(0), (CellPair{20, 30}));
    EXPECT_EQ(engine.getLastMove(1), (CellPair{20, 30}));
    EXPECT_EQ(engine.getLastMove(2), (CellPair{100, 76}));
    EXPECT_EQ(engine.getLastMove(3), std::nullopt);
    EXPECT_EQ(engine.getNotationMovesList().back(), "...");
}

TEST(GameEngineBase, MilestoneStopsAtAnElimination) {
    ScriptedEngine engine(THREE, 144);
    engine.reset();
    ASSERT_TRUE(engine.makeUserMove(1, 2, 0, true));
    engine.makeUserMove(3, 4, 0, false);
    std::optional<MilestoneInfo> milestone = engine.getMilestoneInfo();
    ASSERT_TRUE(milestone);
    EXPECT_EQ(milestone->curMove, 2);
    EXPECT_EQ(milestone->msMove, 0);
    // Two moves in, black is to move and is mated; the milestone from before the elimination is
    // then no longer reported.
    engine.eliminate(ChessCodes::MOVE_CHECKMATE);
    EXPECT_EQ(engine.getMilestoneInfo(), std::nullopt);
    engine.applyPosition("1-2");  // replayed moves are never milestones
    EXPECT_EQ(engine.getMilestoneInfo(), std::nullopt);
}

TEST(GameEngineBase, PlacesFollowTheOrderOfGoingOut) {
    using Step = void (*)(ScriptedEngine&);
    const Step mate = [](ScriptedEngine& e) { e.eliminate(ChessCodes::MOVE_CHECKMATE); };
    const Step stale = [](ScriptedEngine& e) { e.eliminate(ChessCodes::MOVE_STALEMATE); };
    const Step timeOut = [](ScriptedEngine& e) { e.playerTimeOut(-1); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int white, red, black;
    };
    // Each step eliminates the side to move, and a move then passes the turn on.
    const Case cases[] = {
        {"mate, mate", {mate, mate}, 0, 2, 1},
        {"time-out, stalemate", {timeOut, stale}, 0, 0, 0},
        {"mate, stalemate", {mate, stale}, 0, 2, 0},
    };
    // Red goes out first and black second. Two mates rank them 2 and 1 behind white's 0. A closing
    // stalemate gives black 0 beside white; red then keeps 2 if mated, but shares 0 if out on
    // time.
    for (const Case& c : cases) {
        ScriptedEngine engine(THREE, 144);
        engine.reset();
        engine.makeUserMove(1, 2, 0, false);  // red to move
        for (const Step step : c.steps) {
            step(engine);
            // Passes the dead player's turn on, so that the second step hits black.
            engine.trySkipMoveForDeadPlayer();
        }
        EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_WHITE).place, c.white) << c.name;
        EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_RED).place, c.red) << c.name;
        EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_BLACK).place, c.black) << c.name;
        EXPECT_TRUE(engine.isGameEnded()) << c.name;
    }
}

TEST(GameEngineBase, TwoPlayerStalemateGivesBothPlaceZero) {
    ScriptedEngine engine(TWO);
    engine.reset();
    engine.makeUserMove(1, 2, 0, false);
    engine.eliminate(ChessCodes::MOVE_STALEMATE);
    EXPECT_TRUE(engine.isStaleMate());
    EXPECT_FALSE(engine.isCheckMate());
    for (const Colour colour : TWO) {
        EXPECT_EQ(engine.getPlayerInfoByColor(colour).place, 0);
        EXPECT_FALSE(engine.getPlayerInfoByColor(colour).isAlive);
    }
    // Nobody holds place 1 here; the lookup still answers with white.
    EXPECT_EQ(engine.getPlayerInfoByPlace(1).color, ChessCodes::COLOR_WHITE);
}

TEST(GameEngineBase, TimeOutOfAPlayerAlreadyOutDoesNothing) {
    ScriptedEngine engine(THREE, 144);
    engine.reset();
    engine.playerTimeOut(ChessCodes::COLOR_RED);
    // The repeat must not lower the count again: three players less red is 2.
    engine.playerTimeOut(ChessCodes::COLOR_RED);
    EXPECT_EQ(engine.playersAliveCount(), 2);
    EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_RED).place, 2);
    engine.playerTimeOut(ChessCodes::COLOR_BLACK);
    // With black out one player is left, which ends the game and reads as checkmate although no
    // mate was given.
    EXPECT_TRUE(engine.isCheckMate());
    engine.playerTimeOut(ChessCodes::COLOR_WHITE);  // the game is over
    EXPECT_EQ(engine.playersAliveCount(), 1);
    EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_WHITE).place, 0);
}

TEST(GameEngineBase, StartPositionIsCountedOnce) {
    ScriptedEngine engine(TWO);
    engine.reset();
    EXPECT_FALSE(engine.currentPositionKey().empty());
    EXPECT_FALSE(engine.is3PositionRepeatsDraw());
    // reset() has counted the start once; these two calls bring the same position to 3 with no
    // move made.
    engine.updatePositionRepeatingCount();
    engine.updatePositionRepeatingCount();
    EXPECT_TRUE(engine.is3PositionRepeatsDraw());
}

}  // namespace
}  // namespace trivok
