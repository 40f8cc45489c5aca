/*
 * Plays whole games through an EnginesManager on a virtual main loop, with a real
 * ApplicationWorker answering on its own thread. Commands travel on the M2W channel, the watched
 * worker body notes each reply and its engine's move list, and replies return on W2M to run as
 * callbacks while a test pumps the loop. The bridge also keeps an engine on the main side, the
 * mirror, and the central check is that its move list equals the worker's. A test calls start(),
 * then sets up a game, and waits for the answers before it compares recorded state. Two tests
 * switch the worker off and use the mirror alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AppRun.hpp"
#include "bridge/EnginesManager.hpp"
#include "bridge/worker/ApplicationWorker.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/worker/BackgroundWorker.hpp"
#include "support/GameFlowFakes.hpp"

namespace trivok {
namespace {

using Json = nlohmann::json;
using AIMoveResult = std::optional<ChessMoveMadeModel>;
using testing::FakeGameModel;

// A legal move of the side to move: the `pick`-th of all its moves, cycling.
std::pair<Cell, Cell> someLegalMove(GameEngine& engine, int pick = 0) {
    // Moves are gathered by ascending origin cell, then in the engine's own order, so a given pick
    // names the same move whenever the position is the same.
    std::vector<std::pair<Cell, Cell>> moves;
    for (Cell from = 0; from < engine.gameFieldSize(); ++from) {
        for (const Cell to : engine.getCellsToMoveTo(from).value_or(std::vector<Cell>{})) {
            moves.emplace_back(from, to);
        }
    }
    // The empty check also keeps the modulo from dividing by zero. With 20 moves, pick 25 gives
    // index 5.
    return moves.empty() ? std::pair<Cell, Cell>{0, 0} : moves[pick % moves.size()];
}

class Bridge : public ::testing::Test {
  protected:
    // The body runs after the members are built, so the installed loop is complete.
    Bridge() { Loop::installMain(&loop); }
    ~Bridge() override {
        bridge.reset();  // joins the worker before the fixture it reports to goes
        // The forced depth is static and would otherwise carry over into the next test.
        EnginesManager::DBG_DEPTH = 0;
    }

    void start(bool useWorker = true) {
        EnginesManager::Options options;
        options.useWorker = useWorker;
        // The real worker, watched: after each command it notes the replies and its moves.
        options.workerBody = [this](BackgroundWorker& worker, std::uint64_t seed) {
            // This body runs on the worker's thread. An empty result from receive() ends the loop
            // and with it the thread's work.
            const auto in = worker.channel("M2W");
            const auto out = worker.channel("W2M");
            ApplicationWorker application(worker.sharedInt("stopAI"), seed);
            while (const auto message = in->receive()) {
                std::string reply = application.handle(*message);
                {
                    // The test thread reads these two fields, hence the lock. Noting happens
                    // before sending, so once a command's callback has run, its reply and the
                    // resulting moves are already recorded.
                    const std::lock_guard lock(_mutex);
                    _replies.push_back(Json::parse(reply));
                    const GameEngine* engine = application.engine();
                    _workerMoves = engine ? engine->getMovesListString() : "(no engine)";
                }
                // This send copies the text, because the next line moves it away.
                if (duplicateReplies) out->send(reply);
                out->send(std::move(reply));
            }
        };
        // Made as the registry of run-long objects makes it: the worker starts with the first
        // command.
        bridge = std::make_shared<EnginesManager>(options);
    }

    // Runs the main loop's posted calls (the worker's answers) until `done`.
    bool pumpUntil(const std::function<bool()>& done) {
        // The deadline turns a lost reply into a failed test instead of an endless wait. Each wait
        // is short, so the clock is read again even when nothing is posted.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            loop.waitForPosted(20);
        }
        return true;
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void settle() {
        ASSERT_TRUE(pumpUntil([&] { return bridge->pendingCount() == 0; }));
    }

    // The caller spells out the argument types and F is deduced. Callbacks are tied to _owner, a
    // token that lives as long as the fixture.
    template <class... Args, class F>
    Callback<Args...> cb(F f) {
        return Callback<Args...>(_owner, std::move(f));
    }
    // Records the name when the callback runs, not when the command is sent, so `order` shows the
    // order of answers.
    Callback<> noted(const std::string& name) {
        return cb<>([this, name] { order.push_back(name); });
    }

    // Sends two commands and does not wait for their answers. The mirror is usable as soon as this
    // returns, while the worker may still be behind.
    void newGame(std::string_view type, std::optional<std::string> moves = {}) {
        bridge->initGameType(model, type, noted("type"));
        bridge->initGameSession(noted("session"), moves);
    }
    // Gives false both for a refused move and for no answer in time; the latter also fails the
    // EXPECT.
    bool userMove(Cell from, Cell to) {
        std::optional<bool> result;
        bridge->makeUserMove(from, to, 0, cb<bool>([&](bool r) { result = r; }));
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    // The outer optional says whether an answer came, the inner one whether it holds a move.
    // Callers get the inner one, so ASSERT_TRUE(aiMove()) demands a move.
    AIMoveResult aiMove() {
        std::optional<AIMoveResult> result;
        bridge->makeAIMove(0, -1, cb<AIMoveResult>([&](AIMoveResult r) { result = r; }));
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
        return result.value_or(std::nullopt);
    }
    // Hands `call` a plain callback and pumps until it fires. A command whose callback takes
    // arguments wraps it, as the hint calls do with their two cells.
    void wait(const std::function<void(Callback<>)>& call) {
        bool done = false;
        call(cb<>([&] { done = true; }));
        EXPECT_TRUE(pumpUntil([&] { return done; }));
    }

    // Shows the state after the last command the worker handled, which may lag behind the last one
    // sent; wait for the answer first.
    std::string workerMoves() {
        const std::lock_guard lock(_mutex);
        return _workerMoves;
    }
    std::vector<Json> replies() {
        const std::lock_guard lock(_mutex);
        return _replies;
    }

    // Declared before the bridge, so it is destroyed after it.
    VirtualLoop loop{7};
    bool duplicateReplies = false;  // the watched worker answers every command twice
    std::shared_ptr<FakeGameModel> model = std::make_shared<FakeGameModel>();
    std::shared_ptr<EnginesManager> bridge;
    std::vector<std::string> order;

  private:
    std::shared_ptr<int> _owner = std::make_shared<int>(0);
    // The members from here on are destroyed before `bridge`, yet the worker body locks and writes
    // them. That is why the destructor resets the bridge by hand.
    std::mutex _mutex;
    std::vector<Json> _replies;
    std::string _workerMoves;
};

// a2-a3 leaves every book line, so the computer searches.
constexpr const char* OFF_BOOK = "48-40";

TEST_F(Bridge, CommandsSentDuringASearchAreAnsweredAfterItInOrder) {
    start();
    newGame(EnginesManager::CHESS2, OFF_BOOK);
    // Set before the AI move is asked for; the hint and the confirmation are then queued without
    // pumping in between.
    EnginesManager::DBG_DEPTH = 4;
    bridge->makeAIMove(
        0, -1, cb<AIMoveResult>([&](AIMoveResult r) { order.push_back(r ? "move" : "none"); }));
    bridge->hint(cb<Cell, Cell>(
        [&](Cell from, Cell to) { order.push_back(from == to ? "no hint" : "hint"); }));
    bridge->playerDeadConfirm(noted("confirm"));
    settle();

    EXPECT_EQ(order, (std::vector<std::string>{"type", "session", "move", "hint", "confirm"}));
    std::vector<std::string> acts;
    int id = 0;
    for (const Json& reply : replies()) {
        acts.push_back(reply["act"]);
        // Ids run from 1 without a gap, so the five replies carry 1 to 5 in the order sent.
        EXPECT_EQ(reply["id"], ++id);
    }
    EXPECT_EQ(acts, (std::vector<std::string>{"initGameType", "initGameSession", "makeAIMove",
                                              "hint", "playerDeadConfirm"}));
    EXPECT_EQ(workerMoves(), bridge->engine()->getMovesListString());
    // The opening a2-a3 and the computer's reply make two; the hint adds no move.
    EXPECT_EQ(bridge->engine()->getMovesListLenght(), 2);
}

TEST_F(Bridge, AStopDuringADeepSearchFailsAndLeavesThePosition) {
    start();
    newGame(EnginesManager::CHESS2, OFF_BOOK);
    // Depth 6 makes the search long enough for the stop to arrive while it is running.
    EnginesManager::DBG_DEPTH = 6;
    std::optional<AIMoveResult> result;
    bridge->makeAIMove(0, -1, cb<AIMoveResult>([&](AIMoveResult r) { result = r; }));
    bridge->cancelAIMoving();
    // One computer move is still unanswered at this point. With only a hint pending, the scripted
    // game below expects 0.
    EXPECT_EQ(bridge->stopAI(), 1);
    settle();

    // The callback does run after a stop, but with an empty move: the outer optional is set and
    // the inner one is not.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(replies().back().value("fail", 0), 1);
    EXPECT_EQ(workerMoves(), OFF_BOOK);
    EXPECT_EQ(bridge->engine()->getMovesListString(), OFF_BOOK);
}

TEST_F(Bridge, WorkerAndMirrorHoldTheSameMovesThroughAScriptedGame) {
    start();
    newGame(EnginesManager::CHESS2);
    // The reference stays usable because this test neither clears the game nor sets another type.
    GameEngine& mirror = *bridge->engine();
    ASSERT_TRUE(userMove(52, 36));
    ASSERT_TRUE(aiMove());  // from the book
    wait([&](Callback<> done) { bridge->hint(cb<Cell, Cell>([done](Cell, Cell) { done(); })); });
    const auto [from, to] = someLegalMove(mirror, 3);
    ASSERT_TRUE(userMove(from, to));
    ASSERT_TRUE(aiMove());
    // Four moves have been played, so taking back two leaves the first pair and the person to
    // move.
    wait([&](Callback<> done) { bridge->undoMove(done, 2); });
    EXPECT_EQ(workerMoves(), mirror.getMovesListString());

    // A cancel that crosses a book move already played: the worker takes it back, and the
    // person's move that follows waits for that.
    std::optional<AIMoveResult> cancelled;
    bridge->makeAIMove(0, -1, cb<AIMoveResult>([&](AIMoveResult r) { cancelled = r; }));
    bridge->cancelAIMoving();
    // The cancelled move never reached the mirror, so this picks from the position the worker
    // returns to after its take-back.
    const auto [from2, to2] = someLegalMove(mirror, 5);
    ASSERT_TRUE(userMove(from2, to2));
    // Replies come in order, so the answer to the user's move implies that the cancelled one was
    // answered before it.
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_FALSE(*cancelled);
    EXPECT_EQ(workerMoves(), mirror.getMovesListString());

    // No computer move is pending, so the stop of the cancel does not cut the hint short.
    bridge->hint(cb<Cell, Cell>([](Cell, Cell) {}));
    EXPECT_EQ(bridge->stopAI(), 0);
    // Replaces the whole game by these four moves, whatever was played before.
    wait([&](Callback<> done) { bridge->applyPosition(done, "52-36;12-28;62-45;1-18"); });
    ASSERT_TRUE(aiMove());
    wait([&](Callback<> done) { bridge->playerTimeOut(done); });
    settle();

    EXPECT_TRUE(mirror.isGameEnded());
    EXPECT_EQ(workerMoves(), mirror.getMovesListString());
}

TEST_F(Bridge, AThreePlayerGameStaysInStepThroughATimeOut) {
    start();
    newGame(EnginesManager::TRIVOK);
    GameEngine& mirror = *bridge->engine();
    // Six turns are two rounds of three players: white plays through userMove, the others through
    // the computer.
    for (int turn = 0; turn < 6; ++turn) {
        if (mirror.currentUserColorToMove() == ChessCodes::COLOR_WHITE) {
            const auto [from, to] = someLegalMove(mirror, turn);
            ASSERT_TRUE(userMove(from, to));
        } else {
            ASSERT_TRUE(aiMove()) << turn;
        }
    }
    wait([&](Callback<> done) { bridge->undoMove(done, 0); });  // one move of each player
    // Six moves less one for each of the three players leaves three, and the player who opened is
    // to move again.
    EXPECT_EQ(mirror.getMovesListLenght(), 3);
    wait([&](Callback<> done) { bridge->playerTimeOut(done, ChessCodes::COLOR_RED); });
    // With three players a time-out removes one and the game goes on, so a computer move must
    // still succeed below.
    EXPECT_EQ(mirror.playersAliveCount(), 2);
    ASSERT_TRUE(aiMove());
    wait([&](Callback<> done) { bridge->hint(cb<Cell, Cell>([done](Cell, Cell) { done(); })); });
    settle();
    EXPECT_EQ(workerMoves(), mirror.getMovesListString());
}

TEST_F(Bridge, GoingHomeWhileAReplyIsInFlightLeavesTheNewGameUntouched) {
    struct Case {
        const char* name;
        std::optional<std::string> moves;  // a book move comes back at once; a search is stopped
        int depth;
    };
    for (const Case& c : {Case{"book", std::nullopt, 0}, Case{"search", OFF_BOOK, 6}}) {
        SCOPED_TRACE(c.name);
        start();
        newGame(EnginesManager::CHESS2, c.moves);
        EnginesManager::DBG_DEPTH = c.depth;
        // The callback adds a command only when it is given a move, so an empty queue shows that
        // the abandoned game set nothing going in the new one.
        testing::FakeCommandQueue queue;
        std::optional<AIMoveResult> result;
        bridge->makeAIMove(0, -1, cb<AIMoveResult>([&](AIMoveResult r) {
                               result = r;
                               if (r) queue.add("CommandNextPlayerMove", nullptr, 0, 0);
                           }));
        bridge->clearGameSession();
        // The mirror is gone at once, without waiting for the worker.
        EXPECT_EQ(bridge->engine(), nullptr);
        newGame(EnginesManager::CHESS2);
        settle();

        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(*result);
        EXPECT_TRUE(queue.added.empty());
        EXPECT_EQ(bridge->engine()->getMovesListString(), "");
        EXPECT_EQ(workerMoves(), "");
        EXPECT_TRUE(userMove(52, 36));
        EXPECT_EQ(workerMoves(), "52-36");
        // Joins the worker before the queue and result captured by reference go out of scope, and
        // clears the way for the next case's start().
        bridge.reset();
    }
}

TEST_F(Bridge, TheEndOfARunJoinsTheWorkerWhoeverStillHoldsTheBridge) {
    start();
    newGame("chess2", OFF_BOOK);
    settle();
    // The registry's bridge, still held by a game's model, with a search on its way.
    SystemManager::instance()->controllerRegister<EnginesManager>(bridge);
    // A second owner, so dropping the registry's pointer alone would not destroy the bridge. The
    // worker must be stopped by endRun() itself.
    const std::shared_ptr<EnginesManager> heldByAGame = bridge;
    bridge->makeAIMove(1, -1, cb<AIMoveResult>([](const AIMoveResult&) {}));
    endRun();
    EXPECT_FALSE(heldByAGame->workerRunning());
    // Runs what is already in the loop, so that the wait on the next line can see only new
    // arrivals.
    loop.advance(0);  // what was posted before the end
    EXPECT_FALSE(loop.waitForPosted(100)) << "no reply reaches the loop after the end of the run";
    heldByAGame->hint(cb<Cell, Cell>([](Cell, Cell) { FAIL() << "answered after the end"; }));
    EXPECT_FALSE(loop.waitForPosted(100));
}

TEST_F(Bridge, RequestIdsStartAtOneAndGrowAcrossGames) {
    start();
    EXPECT_EQ(bridge->lastRequestId(), 0);
    newGame(EnginesManager::CHESS2);
    // One id for the game type and one for the session.
    EXPECT_EQ(bridge->lastRequestId(), 2);
    std::optional<bool> refused;
    bridge->makeUserMove(52, 20, 0, cb<bool>([&](bool r) { refused = r; }));
    // An empty optional is not equal to false, so this also proves that the callback has already
    // run.
    EXPECT_EQ(refused, false);  // at once, without asking the worker
    bridge->clearGameSession();
    newGame(EnginesManager::TRIVOK);
    settle();
    // Two for the first game, one for clearing it and two for the second game make five. The
    // refused move used none.
    EXPECT_EQ(bridge->lastRequestId(), 5);
    EXPECT_EQ(replies().back().value("id", 0), 5);
    EXPECT_EQ(bridge->engine()->gameFieldSize(), 144);
}

TEST_F(Bridge, AReplyAnsweredAlreadyIsLoggedAsLost) {
    std::vector<std::string> fatal;
    // Keeps only lines that name EnginesManager, so other log output cannot disturb the count.
    Log::onTrace = [&](const std::string& line) {
        if (line.find("EnginesManager") != std::string::npos) fatal.push_back(line);
    };
    // Set before start(), because the worker thread reads it.
    duplicateReplies = true;
    start();
    newGame(EnginesManager::CHESS2);
    bridge->clearGameSession();  // answered without a callback: nothing to log
    // Three commands are answered twice, and each second answer finds its command no longer
    // pending: three lines, numbered 1 to 3.
    ASSERT_TRUE(pumpUntil([&] { return fatal.size() == 3; }));
    // The hook holds a reference to the local vector, so it is removed while that still exists.
    Log::onTrace = nullptr;
    for (std::size_t i = 0; i < fatal.size(); ++i) {
        EXPECT_TRUE(fatal[i].ends_with("EnginesManager :: onWorkerToMain :: command #" +
                                       std::to_string(i + 1) + " is lost!!!"))
            << fatal[i];
    }
    // The second answers must not run the callbacks again, so each name appears once.
    EXPECT_EQ(order, (std::vector<std::string>{"type", "session"}));
}

// Depth probabilities at each strength, from the depth formula.
struct DepthRow {
    std::string_view type;
    double difficulty;
    // The rows probe both sides of a step: at strength 1.0 in a long chess2 game, 29 seconds gives
    // depth 3 and 30 gives depth 4.
    int secondsLeft;
    bool longGame;   // at least 20 entries in the move list
    bool playerOut;  // three players: one is out
    // Probability of each depth, summing to 1. A depth not listed must not be drawn at all.
    std::map<int, double> expected;
};

TEST_F(Bridge, ChoosesTheDepthFromTheClockAndTheStrength) {
    const std::vector<DepthRow> rows = {
        {"chess2", 1.0, 29, true, false, {{3, 1.0}}},
        {"chess2", 1.0, 30, true, false, {{4, 1.0}}},
        {"chess2", 1.0, 89, true, false, {{4, 1.0}}},
        {"chess2", 0.0, 90, true, false, {{3, 1.0}}},
        {"chess2", 0.0, -1, true, false, {{3, 1.0}}},
        {"chess2", 0.25, -1, true, false, {{3, 0.558}, {4, 0.442}}},
        {"chess2", 0.5, -1, true, false, {{4, 0.949}, {5, 0.051}}},
        {"chess2", 0.75, -1, true, false, {{4, 0.255}, {5, 0.745}}},
        {"chess2", 1.0, -1, true, false, {{5, 0.5}, {6, 0.5}}},
        {"chess2", 1.0, 90, false, false, {{4, 1.0}}},
        {"trivok", 0.25, -1, true, false, {{3, 0.646}, {4, 0.354}}},
        {"trivok", 0.5, -1, true, false, {{3, 0.159}, {4, 0.841}}},
        {"trivok", 0.75, -1, true, false, {{4, 0.604}, {5, 0.396}}},
        {"trivok", 1.0, -1, true, false, {{5, 1.0}}},
        {"trivok", 1.0, -1, true, true, {{6, 1.0}}},
        {"trivok", 1.0, -1, false, false, {{4, 1.0}}},
    };
    start(false);
    for (const DepthRow& row : rows) {
        newGame(row.type);
        // Fetched again for each row, since the new game may be of another type with another
        // engine.
        GameEngine& mirror = *bridge->engine();
        // Twenty moves bring the list to the long-game limit. They go to the mirror directly, and
        // the varying pick spreads them over different pieces.
        for (int i = 0; row.longGame && i < 20; ++i) {
            const auto [from, to] = someLegalMove(mirror, i * 7);
            ASSERT_TRUE(mirror.makeUserMove(from, to, ChessCodes::FIGURE_QUEEN)) << i;
        }
        if (row.playerOut) mirror.playerTimeOut(ChessCodes::COLOR_BLACK);
        std::map<int, int> counts;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i)
            ++counts[bridge->chooseOptimalDepth(row.difficulty, row.secondsLeft)];
        for (const auto& [depth, count] : counts) {
            EXPECT_TRUE(row.expected.contains(depth)) << row.type << " " << row.difficulty;
        }
        // A listed depth that was never drawn counts as 0 here and fails, as even the smallest
        // probability, 0.051, exceeds the tolerance. For p = 0.5 and 4000 draws the standard
        // deviation is about 0.008, so 0.03 is nearly four of them.
        for (const auto& [depth, p] : row.expected) {
            EXPECT_NEAR(counts[depth] / double(draws), p, 0.03)
                << row.type << " d=" << row.difficulty << " s=" << row.secondsLeft << " depth "
                << depth;
        }
    }
}

TEST_F(Bridge, WithoutTheWorkerTheMirrorAnswersAtOnce) {
    start(false);
    // The book: white opens e2-e4, black answers a7-a5.
    model = std::make_shared<FakeGameModel>(
        std::vector<std::pair<std::string, std::string>>{{"chess2", "52360824\n"}});
    bridge->initGameType(model, EnginesManager::CHESS2, noted("type"));
    // Nothing is pumped in this test: each callback has run by the time its call returns.
    EXPECT_EQ(order, std::vector<std::string>{"type"});
    GameEngine& mirror = *bridge->engine();

    std::vector<std::pair<Cell, Cell>> played;
    // No move is noted as -1, which is no cell, so the checks below can tell it from a real move.
    const auto note = cb<AIMoveResult>([&](AIMoveResult r) {
        played.emplace_back(r ? r->move.cellFrom : -1, r ? r->move.cellTo : -1);
    });
    EnginesManager::DBG_DEPTH = 2;
    bridge->makeAIMove(0, -1, note);  // white from the book
    // The forced depth reaches the mirror even though the move came from the book.
    EXPECT_EQ(mirror.getDepth(), 2);
    bridge->makeUserMove(11, 27, 0, cb<bool>([](bool) {}));  // d7-d5 leaves the book
    bridge->makeAIMove(testing::FakeSeat(0, -1), note);      // white searches
    bridge->undoMove(noted("undo"), 2);
    bridge->makeAIMove(0, -1, note);  // black from the book again
    ASSERT_EQ(played.size(), 3U);
    EXPECT_EQ(played[0], (std::pair<Cell, Cell>{52, 36}));
    // The searched move itself is left open; it only has to exist.
    EXPECT_NE(played[1].first, -1);
    EXPECT_EQ(played[2], (std::pair<Cell, Cell>{8, 24}));
    EXPECT_EQ(mirror.getMovesListString(), "52-36;8-24");
    EXPECT_EQ(bridge->lastRequestId(), 0);  // nothing was sent
}

}  // namespace
}  // namespace trivok
