/*
 * Checks which command follows when a turn begins. The fixture gives CommandsManager a recording
 * factory for each of the five turn commands, and the tests then queue CommandNextPlayerMove or
 * CommandStartGame. That command reads the seats from the shared session and the position from the
 * scripted engine; the journal shows what it chose and when, and `calls` shows what the game model
 * was told. Players must be in the session before the command is queued, and the queue is cleared
 * between two runs in one test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/chess2/Chess2Engine.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandStartGame.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/TurnDispatch.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

using ::testing::ElementsAre;
constexpr Colour WHITE = ChessCodes::COLOR_WHITE;
constexpr Colour BLACK = ChessCodes::COLOR_BLACK;

// A two-player engine whose elimination state the test sets.
class ScriptedEngine final : public Chess2Engine {
  public:
    // Tests that apply no moves rely on this start position, where white is to move.
    ScriptedEngine() { reset(); }
    // Zero means that the player to move is still in the game; tests put a ChessCodes move result
    // here.
    int died = 0;
    bool needConfirm = false;
    int isCurrentPlayerDied() override { return died; }
    bool isCurrentPlayerDeadNeedConfirm() override { return needConfirm; }
};

class FakeGame final : public ModelGameXXBase {
  public:
    ScriptedEngine mirror;
    std::vector<std::string> calls;
    [[nodiscard]] GameEngine* engine() const override {
        // The interface is const but hands out a mutable engine. The cast is legal because the
        // FakeGame object itself is not const.
        return const_cast<ScriptedEngine*>(&mirror);
    }
    void playerMoveBegin(Colour colour, bool startClock) override {
        // Gives "begin 1 clock" for white with the clock started and "begin 1" without it.
        calls.push_back("begin " + std::to_string(colour) + (startClock ? " clock" : ""));
    }
    void updateDeadOrAlivePlayersInfo() override { calls.push_back("places"); }
};

// Records which turn command was queued, when, and with what.
class Queued final : public BaseCommand {
  public:
    Queued(std::string label, std::vector<std::string>& journal)
        : _label(std::move(label)), _journal(journal) {}
    // Only writes a line and never ends the command, so a test clears the queue before it adds the
    // next one. With toster set to false at time 0 the line reads "GameOver@0 quiet"; without user
    // data it stops after the time.
    void start() override {
        std::string line = _label + "@" + std::to_string(Loop::main().now());
        if (params.userData) {
            line += params.getParam(&CommandUserData::toster, true) ? " toster" : " quiet";
        }
        _journal.push_back(line);
    }
    [[nodiscard]] std::string_view name() const override { return _label; }

  private:
    std::string _label;
    std::vector<std::string>& _journal;
};

class Turns : public ::testing::Test {
  protected:
    Turns() {
        Loop::installMain(&loop);
        // Gets the same virtual loop as Loop::main, so the pauses and the times in the journal
        // follow one clock.
        EnterFramePlayer::init(loop);
        session = std::make_shared<GameSessionInfoVO>();
        game->gameSessionInfo = session;
        const std::pair<TurnCommand, const char*> kinds[] = {
            {TurnCommand::MoveAI, "MoveAI"},
            {TurnCommand::WaitMove, "WaitMove"},
            {TurnCommand::WaitPvPMove, "WaitPvPMove"},
            {TurnCommand::WaitConfirmDeath, "WaitConfirmDeath"},
            {TurnCommand::GameOver, "GameOver"},
        };
        for (const auto& [kind, label] : kinds) {
            // The factory runs later, when a turn command is needed, so it keeps its own copy of
            // the label.
            queue->setTurnCommand(kind, [this, label = std::string(label)] {
                return std::make_shared<Queued>(label, journal);
            });
        }
        queue->initGameSession(nullptr, game);
    }

    VirtualLoop loop;
    // The game holds this same object, so players added by a test are seen by the commands.
    std::shared_ptr<GameSessionInfoVO> session;
    std::shared_ptr<FakeGame> game = std::make_shared<FakeGame>();
    std::shared_ptr<CommandsManager> queue = std::make_shared<CommandsManager>();
    std::vector<std::string> journal;
};

TEST_F(Turns, TheMoverDecidesWhoWaitsForTheMove) {
    enum Seat { Computer, Me, OtherPerson };
    struct Case {
        bool online, host;
        Seat mover;
        TurnCommand expected;
    };
    // Offline a person at the device always waits locally, whoever it is. Online the computer's
    // move belongs to the host, so a guest waits for it as for another person's.
    const Case cases[] = {
        {false, false, Computer, TurnCommand::MoveAI},
        {false, false, Me, TurnCommand::WaitMove},
        {false, false, OtherPerson, TurnCommand::WaitMove},
        {true, true, Computer, TurnCommand::MoveAI},
        {true, true, Me, TurnCommand::WaitMove},
        {true, true, OtherPerson, TurnCommand::WaitPvPMove},
        {true, false, Me, TurnCommand::WaitMove},
        {true, false, Computer, TurnCommand::WaitPvPMove},  // the host plays it
        {true, false, OtherPerson, TurnCommand::WaitPvPMove},
    };
    for (const Case& c : cases) {
        GameSessionInfoVO room;
        room.isPvP = c.online;
        room.isPVPCreatedByMe = c.host;
        // The two flags say computer and me; another person is the seat with both false.
        const PlayerInfo seat(WHITE, c.mover == Computer, c.mover == Me);
        EXPECT_EQ(TurnDispatch::moverCommand(room, seat), c.expected)
            << c.online << c.host << c.mover;
    }
}

TEST_F(Turns, APersonsTurnStartsTheClockAndTheComputerWaitsAHundredMs) {
    session->addPlayer(WHITE, false, true);
    session->addPlayer(BLACK, true, false);
    queue->add<CommandNextPlayerMove>();
    EXPECT_THAT(journal, ElementsAre("WaitMove@0"));
    EXPECT_THAT(game->calls, ElementsAre("begin 1 clock"));

    queue->clear();
    journal.clear();
    game->mirror.applyPosition("52-36");  // black to move: the computer
    queue->add<CommandNextPlayerMove>();
    // At 99 ms nothing has been queued yet; the next millisecond completes the pause.
    loop.advance(99);
    EXPECT_TRUE(journal.empty());
    loop.advance(1);
    EXPECT_THAT(journal, ElementsAre("MoveAI@100"));
}

TEST_F(Turns, AnEndedGameOrAThirdRepetitionGoesToTheEndWithTheCallersValues) {
    session->addPlayer(WHITE, false, true);
    session->addPlayer(BLACK, false, false);
    const char* endings[] = {
        "53-45;12-28;54-38;3-39",                       // a mate
        "62-45;6-21;45-62;21-6;62-45;6-21;45-62;21-6",  // the start position a third time
    };
    // In the second line the knights go out and back in four half-moves, so the start position
    // stands after 0, 4 and 8 of them, which makes three.
    for (const char* moves : endings) {
        game->mirror.applyPosition(moves);
        ASSERT_TRUE(game->mirror.isGameEnded() || game->mirror.is3PositionRepeatsDraw());
        journal.clear();
        game->calls.clear();
        queue->clear();
        queue->add<CommandNextPlayerMove>(CommandUserData{.toster = false});
        EXPECT_THAT(journal, ElementsAre("GameOver@0 quiet")) << moves;
        // The model hears of the turn just once and without the clock, since nobody is going to
        // move.
        EXPECT_EQ(game->calls.size(), 1u);
        EXPECT_EQ(game->calls[0].find("clock"), std::string::npos);
    }
}

TEST_F(Turns, APlayerPutOutWaitsForConfirmationWithoutAClock) {
    session->addPlayer(WHITE, false, true);
    session->addPlayer(BLACK, false, false);
    game->mirror.died = ChessCodes::MOVE_CHECKMATE;
    game->mirror.needConfirm = true;
    queue->add<CommandNextPlayerMove>();
    EXPECT_THAT(journal, ElementsAre("WaitConfirmDeath@0"));
    // The turn begins first and the places are worked out after it; no clock runs while the player
    // has yet to confirm.
    EXPECT_THAT(game->calls, ElementsAre("begin 1", "places"));
}

TEST_F(Turns, TheFirstTurnLooksForNoEnd) {
    session->addPlayer(WHITE, false, false);
    session->addPlayer(BLACK, false, true);
    session->isPvP = true;
    game->mirror.died = ChessCodes::MOVE_CHECKMATE;
    game->mirror.needConfirm = true;
    // The flags are those that led to WaitConfirmDeath in the test above, but the start command
    // does not act on them. White is neither the computer nor me, so an online game waits for the
    // other person.
    queue->add<CommandStartGame>();
    EXPECT_THAT(journal, ElementsAre("WaitPvPMove@0"));
    EXPECT_THAT(game->calls, ElementsAre("begin 1 clock"));
}

}  // namespace
}  // namespace trivok
