/*
 * Plays whole local games through the real command queue, engines and game model, with touches
 * sent as events and a virtual clock. startGame() builds the bridge, the queue and the model in
 * that order and runs until a person is to move; play() then sends two touches and runs on to the
 * next person's turn or the end. All waiting goes through runUntil(), which also presses the
 * Continue buttons unless a test turns that off. The worker can be held back, which lets a test
 * look at the state while an answer is still owed. The last two tests need no fixture and check
 * the saved record and the rating sums directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/EnginesManager.hpp"
#include "bridge/worker/ApplicationWorker.hpp"
#include "bridge/worker/GameEngines.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "flow/QueuedTurns.hpp"
#include "flow/commands/CommandHint.hpp"
#include "flow/commands/CommandMoveAI.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandUndoMove.hpp"
#include "flow/commands/CommandWaitMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/config/MobileConfigVO.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/system/SystemManager.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/UnfinishedGame.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/worker/BackgroundWorker.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr Colour WHITE = ChessCodes::COLOR_WHITE;
constexpr Colour BLACK = ChessCodes::COLOR_BLACK;
constexpr Colour RED = ChessCodes::COLOR_RED;

// Stands in for the save file: save() hands out the live object, so what the model writes can be
// read, and emptied, through data at once.
class MemoryStore final : public GameSaveStore {
  public:
    Json data = Json::object();
    Json& save() override { return data; }
    void flush() override {}
};

// A seat of a game: who plays it.
struct Seat {
    Colour colour;
    bool computer;
    bool me = false;
};

class LocalGame : public ::testing::Test {
  protected:
    LocalGame() {
        Loop::installMain(&loop);
        EnterFramePlayer::init(loop);
        // mkdtemp replaces the six X in place, so it needs a writable string that ends in them.
        std::string pattern = (fs::temp_directory_path() / "trivok-game-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        SharedObjectModel::setDataFolder(folder);
        // A static setting that would outlast the test; the destructor puts it back to 0.
        EnginesManager::DBG_DEPTH = 1;
        auto& bus = EVENTS::instance();
        // These listeners belong to harness, while the tests register theirs under anchor. A test
        // can therefore drop its own listeners and the counting here goes on.
        bus.listen(EVENTS::ev_GAME_OVER, harness, [this] { ++gameOvers; });
        bus.listen(EVENTS::ev_SHOW_BOTTOM_MESSAGE, harness,
                   [this](std::string_view, BottomMessageRequest& m) { messages.push_back(m); });
    }
    ~LocalGame() override {
        // A test may end without having started a game, and then there is no model.
        if (main) main->destroyCurrentLevelModel();
        registry->controllerUnregister<CommandsManager>();
        registry->controllerUnregister<EnginesManager>();
        // The worker body reads holdWorker. Members are destroyed in reverse order, which would
        // take holdWorker away before the bridge, so the bridge is let go here.
        bridge.reset();
        EnginesManager::DBG_DEPTH = 0;
        CommandWaitMove::choosePromotion = nullptr;
        fs::remove_all(folder);
        EVENTS::instance().stopListenAll(harness.get());
    }

    void startGame(int gameIndex, const std::vector<Seat>& seats, int timeLimit = 0,
                   bool useWorker = false) {
        // May be called more than once in a test. The bridge, the queue, the model and the session
        // are then replaced, but the store, gameOvers and messages carry over, and the test has to
        // clear them where they matter.
        EnginesManager::Options options;
        options.useWorker = useWorker;
        // The real worker, which holds each command while the test asks it to.
        options.workerBody = [this](BackgroundWorker& worker, std::uint64_t seed) {
            const auto in = worker.channel("M2W");
            const auto out = worker.channel("W2M");
            ApplicationWorker application(worker.sharedInt("stopAI"), seed);
            // Ends when receive() gives no more messages.
            while (const auto message = in->receive()) {
                // The command has already been taken but not answered, so it still counts in the
                // bridge's pendingCount().
                while (holdWorker.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                out->send(application.handle(*message));
            }
        };
        bridge = EnginesManager::create(options);
        // The old controller is taken out before the new one goes in, because an earlier game of
        // the same test may have left its own there.
        registry->controllerUnregister<EnginesManager>();
        registry->controllerRegister(bridge);
        registry->controllerUnregister<CommandsManager>();
        queue = registry->controllerRegister<CommandsManager>();
        main = std::make_shared<MainGameModel>(std::make_shared<MobileConfigVO>());
        main->saveStore = store;
        main->turns = std::make_shared<QueuedTurns>();
        // The starting point that the rating checks compare with.
        main->setUserRating(1500);
        session = std::make_shared<GameSessionInfoVO>();
        session->gameIndex = gameIndex;
        session->timeLimit = timeLimit;
        for (const Seat& seat : seats) {
            // Every seat gets difficulty 0, the persons' too. The test of the ratings relies on
            // this.
            session->addPlayer(seat.colour, seat.computer, seat.me)->setAiDifficult(0);
        }
        main->gameStarted(session);
        // A gameOvers left above 0 from an earlier game would end this wait at once. A failed
        // ASSERT here leaves this helper only, and the test body goes on.
        ASSERT_TRUE(runUntil([&] { return waitingPerson() || gameOvers > 0; }));
    }

    // Looked up anew at each call, since a new game brings another model. There must be a current
    // game.
    [[nodiscard]] GameEngine& engine() const { return *main->currentGameModel->engine(); }

    // The person's turn waits for a touch.
    [[nodiscard]] bool waitingPerson() const {
        // Goes by the command's name, and a paused wait does not count as the person's turn.
        const auto command = queue->currentCommand();
        return command && command->name() == "CommandWaitMove" && !command->isPaused;
    }

    // Advances the virtual clock a frame at a time, letting the worker answer, until `done`.
    bool runUntil(const std::function<bool()>& done, Millis limit = 4 * 3600 * 1000) {
        const Millis end = loop.now() + limit;
        // The condition is looked at before the clock moves, so one that already holds costs no
        // time. On reaching the limit the answer is false, and the caller decides what that means.
        while (!done()) {
            if (loop.now() >= end) return false;
            pressContinue();
            // The worker thinks while the virtual clock runs a frame at a time.
            loop.advance(17);
            // While the worker owes an answer, give its thread a chance to post it. The virtual
            // clock would otherwise run far ahead of the real thread.
            if (bridge && bridge->pendingCount() > 0) loop.waitForPosted(50);
        }
        return true;
    }

    // The player presses the button of each new bottom message, as the game screen would.
    void pressContinue() {
        while (autoContinue && pressed < messages.size()) {
            // The callback is copied and the index moved on before the call. The call can bring
            // another message, and the vector may then move its elements.
            const Callback<> callback = messages[pressed++].callback;
            callback();
        }
    }

    static void touch(Cell cell, int width) {
        // Cells are numbered row by row, so the column is the remainder and the row the quotient:
        // cell 52 on a board 8 wide is column 4, row 6, which is e2.
        EVENTS::instance().dispatch(
            EVENTS::ev_FIELD_MOUSEDOWN,
            std::vector<FieldMouseDownInfo>{{Point{}, cell % width, cell / width}});
    }
    // The person plays from-to by two touches, then waits for the next person's turn or the end.
    void play(Cell from, Cell to) {
        const int width = engine().gameFieldWidth();
        // Remembers the command of this turn. Right after the touches waitingPerson() may still be
        // true for the old turn, and the wait below would end too early without the comparison.
        const auto turn = queue->currentCommand();
        touch(from, width);
        touch(to, width);
        ASSERT_TRUE(runUntil(
            [&] { return queue->currentCommand() != turn && (waitingPerson() || gameOvers > 0); }));
    }
    // The mover's legal moves in cell order, the `pick`-th of them, cycling.
    [[nodiscard]] std::pair<Cell, Cell> legalMove(std::size_t pick = 0) const {
        std::vector<std::pair<Cell, Cell>> moves;
        for (Cell from = 0; from < engine().gameFieldSize(); ++from) {
            // A cell without a piece to move may answer nothing; an empty list then takes its
            // place and the cell adds no move.
            for (const Cell to : engine().getCellsToMoveTo(from).value_or(std::vector<Cell>{})) {
                moves.emplace_back(from, to);
            }
        }
        // With 20 moves, pick 21 gives the move at index 1. The empty case is caught first, as the
        // remainder by zero is undefined; it gives 0 to 0, which is not a legal move.
        return moves.empty() ? std::pair<Cell, Cell>{0, 0} : moves[pick % moves.size()];
    }
    // Every person's turn plays legalMove(turn * stride) until the game ends.
    void playToTheEnd(std::size_t stride = 0, int maxTurns = 400) {
        // Stride 0 takes the first legal move each time; stride 3 takes picks 0, 3, 6 and so on,
        // which gives another game. The loop may also stop at maxTurns, so the caller has to check
        // gameOvers.
        for (int turn = 0; turn < maxTurns && gameOvers == 0; ++turn) {
            const auto [from, to] = legalMove(static_cast<std::size_t>(turn) * stride);
            play(from, to);
        }
    }

    // Declared first and so destroyed last, after the objects that run on it.
    VirtualLoop loop;
    fs::path folder;
    const std::shared_ptr<SystemManager>& registry = SystemManager::instance();
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    std::shared_ptr<EnginesManager> bridge;
    std::shared_ptr<CommandsManager> queue;
    std::shared_ptr<MainGameModel> main;
    std::shared_ptr<GameSessionInfoVO> session;
    // Owner of the listeners that a single test adds and drops again.
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
    std::shared_ptr<int> harness = std::make_shared<int>(0);
    // Written by the test and read on the worker's thread, hence atomic.
    std::atomic<bool> holdWorker = false;
    int gameOvers = 0;
    std::vector<BottomMessageRequest> messages;
    // Index of the first message whose button has not been pressed. It has to go back to 0
    // whenever messages is cleared, or new messages would be passed over.
    std::size_t pressed = 0;
    // When false, messages stay unanswered and the test calls their callbacks itself.
    bool autoContinue = true;
};

// Squares of the two-player board by name, a1 = 56.
Cell sq(const char* name) {
    // Row 0 is rank 8: e2 gives (7 - 1) x 8 + 4 = 52 and h8 gives 7. The factor 8 makes it fit the
    // two-player board alone.
    return (7 - (name[1] - '1')) * 8 + (name[0] - 'a');
}

TEST_F(LocalGame, TwoPersonsHereMateAndTheUnratedResultChangesOnlyPlayAndTime) {
    startGame(GameSessionInfoVO::GAME_CHESS2, {{WHITE, false, true}, {BLACK, false}});
    play(sq("f2"), sq("f3"));
    play(sq("e7"), sq("e5"));
    play(sq("g2"), sq("g4"));
    // The queen's move to h4 mates. The game then stops at its message, so neither a next turn nor
    // the end would come and play() would run to its limit; plain touches are used instead.
    autoContinue = false;
    touch(sq("d8"), 8);
    touch(sq("h4"), 8);
    ASSERT_TRUE(runUntil([&] { return !messages.empty(); }, 5000));
    // Two persons here: the message names the winner and waits for Continue.
    EXPECT_EQ(messages.back().text,
              LanguageManager::get("msg_btm_check_mate_win", LanguageManager::get("color_black")));
    EXPECT_EQ(messages.back().timeMs, 0);
    // A message with time 0 does not go away by itself: a minute later the game is still not over.
    loop.advance(60'000);
    EXPECT_EQ(gameOvers, 0);
    messages.back().callback();
    // The end is reached inside the callback, without another turn of the loop.
    ASSERT_EQ(gameOvers, 1);
    EXPECT_EQ(queue->currentCommand(), nullptr);
    EXPECT_TRUE(engine().isCheckMate());
    // Places count from 0 for the winner, so the mated side has 1.
    EXPECT_EQ(session->getPlayerByColor(WHITE)->place, 1);
    EXPECT_EQ(session->getPlayerByColor(BLACK)->place, 0);
    EXPECT_EQ(main->userRating(), 1500);
    EXPECT_EQ(main->gameStatistic(0, "play"), 1);
    // Counts the moves of both sides: f3, e5, g4 and Qh4.
    EXPECT_EQ(main->gameStatistic(0, "moves"), 4);
    EXPECT_EQ(main->gameStatistic(0, "lose"), 0);
    // A finished game leaves nothing to resume, so its record is emptied.
    EXPECT_TRUE(store->data[std::string(UnfinishedGame::SAVE_KEY)].is_null());
}

TEST_F(LocalGame, APersonPlaysTheComputerToTheEndInBothForms) {
    struct Case {
        int gameIndex;
        std::vector<Seat> seats;
        bool useWorker;
        std::size_t stride;    // of the person's choice among the legal moves
        const char* lastText;  // the key of the last bottom message
    };
    const std::vector<Case> cases = {
        {GameSessionInfoVO::GAME_CHESS2,
         {{WHITE, false, true}, {BLACK, true}},
         false,
         0,
         "msg_btm_check_mate_lost_you"},
        {GameSessionInfoVO::GAME_CHESS2,
         {{WHITE, true}, {BLACK, false, true}},
         true,
         0,
         "msg_btm_check_mate_lost_you"},
        {GameSessionInfoVO::GAME_TRIVOK,
         {{WHITE, false, true}, {BLACK, true}, {RED, true}},
         false,
         3,
         // The last person out ends the game between the computers without a message.
         "msg_btm_death_check_mate_you"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameIndex * 10 + static_cast<int>(c.useWorker));
        // Has to be 0 before startGame(), whose wait would otherwise end at once.
        gameOvers = 0;
        startGame(c.gameIndex, c.seats, 0, c.useWorker);
        playToTheEnd(c.stride);
        ASSERT_EQ(gameOvers, 1);
        ASSERT_FALSE(messages.empty());
        const std::string text = LanguageManager::get(c.lastText);
        // The text may hold a placeholder in braces that is filled in the real message, so just
        // the part before the first brace is compared. rfind with position 0 asks whether the
        // message begins with it; without a brace the whole text is used.
        EXPECT_EQ(messages.back().text.value_or("").rfind(text.substr(0, text.find('{')), 0), 0u);
        messages.clear();
        pressed = 0;
        // The person is mated: last in chess for two, out first in chess for three.
        const Colour person = session->getMyPlayerInfo()->color;
        EXPECT_TRUE(engine().getPlayerInfoByColor(person).checkMated);
        // The first one out gets the last place: 1 of two seats, 2 of three.
        EXPECT_EQ(session->getMyPlayerInfo()->place, static_cast<int>(c.seats.size()) - 1);
        EXPECT_TRUE(session->gameOver);
        // In the game for three the computers play on after the person is out, and they may finish
        // by mate or by a draw, so several endings are accepted.
        EXPECT_TRUE(engine().isGameEnded() || engine().is3PositionRepeatsDraw() ||
                    engine().canDemandDraw() != 0);
        EXPECT_GT(engine().getMovesListLenght(), 2);
        main->destroyCurrentLevelModel();
    }
}

TEST_F(LocalGame, AMateInChessForThreeIsConfirmedThePiecesPassAndPlayGoesOn) {
    // The pieces on the board per colour bit; empty cells and the grid's cells off the board skip.
    const auto piecesByColour = [&] {
        // Indexed by the colour value itself, so the five places must reach up to the highest
        // colour.
        std::array<int, 5> pieces{};
        for (const CellCode code : engine().field())
            if (code > 0) ++pieces[static_cast<std::size_t>(ChessCodes::colorOf(code))];
        return pieces;
    };
    startGame(GameSessionInfoVO::GAME_TRIVOK, {{WHITE, false, true}, {BLACK, true}, {RED, false}});
    // What the board held when the elimination was announced.
    std::optional<ChessPlayerInfo> out;
    std::array<int, 5> piecesBefore{};
    EVENTS::instance().listen(
        EVENTS::ev_SHOW_BOTTOM_MESSAGE, anchor, [&](std::string_view, BottomMessageRequest& m) {
            const auto running = queue->currentCommand();
            // Other messages appear during play too. The snapshot is taken once, at the first
            // message with a text that is shown while the elimination waits to be confirmed.
            if (out || !m.text || !running || running->name() != "CommandWaitConfirmDeath") return;
            // A copy, because the engine's own entry changes once the elimination is confirmed.
            // The button is pressed later, in runUntil(), so the count below still shows the board
            // before the pieces pass.
            out = engine().getPlayerInfoByColor(engine().currentUserColorToMove());
            piecesBefore = piecesByColour();
            EXPECT_TRUE(m.callback.alive()) << "a local elimination is confirmed here";
        });
    // The person who is asked may be white or red; legalMove() works for whoever is to move.
    for (int turn = 0; turn < 400 && !out && gameOvers == 0; ++turn) {
        const auto [from, to] = legalMove(static_cast<std::size_t>(turn) * 3);
        play(from, to);
    }
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->checkMated || out->staleMated);
    ASSERT_TRUE(runUntil([&] { return waitingPerson() || gameOvers > 0; }));
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(engine().playersAliveCount(), 2);
    EXPECT_FALSE(engine().getPlayerInfoByColor(out->color).isAlive);
    const std::array<int, 5> piecesAfter = piecesByColour();
    // Holds for a stalemate as well as for a mate: no piece keeps the colour of the player who is
    // out.
    EXPECT_EQ(piecesAfter[static_cast<std::size_t>(out->color)], 0);
    // The mated king leaves the board; the mater takes over the rest.
    if (out->checkMated) {
        const auto by = static_cast<std::size_t>(out->checkMatedByPlayer);
        // With 10 pieces for the mater and 5 for the mated side, 10 + 5 - 1 = 14 are expected, the
        // king being the one that goes.
        EXPECT_EQ(piecesAfter[by],
                  piecesBefore[by] + piecesBefore[static_cast<std::size_t>(out->color)] - 1);
    }
    // The next live player moves.
    const int moves = engine().getMovesListLenght();
    const auto [from, to] = legalMove();
    play(from, to);
    EXPECT_GT(engine().getMovesListLenght(), moves);
    EVENTS::instance().stopListenAll(anchor.get());
}

TEST_F(LocalGame, SeatsGetNamesRatingsClocksAndDistinctRandomColours) {
    startGame(GameSessionInfoVO::GAME_TRIVOK, {{WHITE, false, true}, {BLACK, true}, {RED, false}},
              2);
    session->isRandomColor = 1;
    // The rating follows the game's strength; the seat's own may be missing, as a joiner's is.
    session->aiDifficult = 0.333;
    // Called a second time, after startGame(), so that the random colours and the changed
    // difficulty take effect.
    main->initPlayersNames();
    std::vector<Colour> colours;
    for (const auto& seat : session->players) {
        colours.push_back(seat->color);
        // Time limit 2 gives 900 seconds to a seat, a person's and a computer's alike.
        EXPECT_EQ(seat->timeSecondsRemainsInt(), 900);
        EXPECT_TRUE(seat->pvpName.has_value());
    }
    // The draw may give any order, so the sorted list is compared. That shows three different
    // colours, with none missing.
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours, (std::vector<Colour>{WHITE, BLACK, RED}));
    const auto computer = session->players[1];
    // The computer's seat still has difficulty 0 from startGame(), which would give 1000, so this
    // value shows that the session's strength was used.
    EXPECT_EQ(computer->pvpRating, 1265);  // 1000 + 800 x 0.333, to a multiple of 5
    EXPECT_EQ(session->players[0]->pvpRating, 1500);
    EXPECT_FALSE(session->gameEndNeedUpdateRating);  // a second person plays here
}

TEST_F(LocalGame, TouchesSelectTheMoversPiecesAndOnlyALegalTargetMoves) {
    startGame(GameSessionInfoVO::GAME_CHESS2, {{WHITE, false, true}, {BLACK, false}});
    std::vector<std::optional<MoveSelection>> selections;
    EVENTS::instance().listen(
        EVENTS::ev_FIELD_SELECTTOMOVE, anchor,
        [&](std::string_view, std::optional<MoveSelection>& s) { selections.push_back(s); });
    struct Step {
        const char* cell;
        int events;     // selection events the touch sends
        bool selected;  // the last one shows a selection
        const char* what;
    };
    // The steps build on each other: a touch meets the selection that the one before has left, so
    // their order is part of the test. Changing from one piece to another sends a single event,
    // with no empty selection in between.
    const std::vector<Step> steps = {
        {"e4", 0, false, "an empty cell with nothing selected"},
        {"e7", 0, false, "a foreign piece with nothing selected"},
        {"e2", 1, true, "the mover's piece"},
        {"e2", 1, false, "the selected piece again"},
        {"e2", 1, true, "the mover's piece once more"},
        {"d2", 1, true, "another of the mover's pieces"},
        {"d5", 0, false, "a target that is not legal"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        selections.clear();
        touch(sq(step.cell), 8);
        // The events are counted without running the loop, since a touch is handled while it is
        // dispatched.
        ASSERT_EQ(static_cast<int>(selections.size()), step.events);
        if (step.events > 0) {
            EXPECT_EQ(selections.back().has_value(), step.selected);
        }
    }
    EXPECT_EQ(engine().getMovesListLenght(), 0);
    touch(sq("d4"), 8);  // the selection stayed on d2
    ASSERT_TRUE(runUntil([&] { return engine().getMovesListLenght() == 1; }));
    // A cell's code is the piece bit joined with the colour bit.
    EXPECT_EQ(engine().field()[static_cast<std::size_t>(sq("d4"))],
              ChessCodes::FIGURE_PAWN | WHITE);
    EVENTS::instance().stopListenAll(anchor.get());
}

TEST_F(LocalGame, APromotionAsksForThePiece) {
    startGame(GameSessionInfoVO::GAME_CHESS2, {{WHITE, false, true}, {BLACK, false}});
    std::optional<Colour> asked;
    // Takes the place of the dialog and answers at once with a knight, so the result cannot be
    // mistaken for a queen given by default. The hook is static and the destructor clears it.
    CommandWaitMove::choosePromotion = [&](CellPoint, Colour colour, Callback<PieceBit> answer) {
        asked = colour;
        answer(ChessCodes::FIGURE_KNIGHT);
    };
    // White's a-pawn goes a4, b5, a6, b7, with black's moves in between, and is then ready to take
    // on a8. The first two characters are the start and the rest is the target: a2a4 splits into
    // a2 and a4.
    for (const char* move : {"a2a4", "b7b5", "a4b5", "a7a6", "b5a6", "c8b7", "a6b7", "b8c6"}) {
        play(sq(std::string(move, 2).c_str()), sq(move + 2));
    }
    // The pawn has moved and captured four times, and no piece has been asked for before the last
    // rank.
    EXPECT_FALSE(asked);
    play(sq("b7"), sq("a8"));
    EXPECT_EQ(asked, WHITE);
    EXPECT_EQ(engine().field()[static_cast<std::size_t>(sq("a8"))],
              ChessCodes::FIGURE_KNIGHT | WHITE);
}

TEST_F(LocalGame, ARestartResetsTheBoardTheClocksAndTheRecord) {
    startGame(GameSessionInfoVO::GAME_CHESS2, {{WHITE, false, true}, {BLACK, true}}, 1);
    play(sq("e2"), sq("e4"));
    // Lets white's clock run, so a restart that kept the old time would show less than 300 seconds
    // below.
    loop.advance(3000);
    main->currentGameModel->restart();
    // A person's turn alone is not enough, as one was waiting before the restart too; the move
    // list has to be empty as well.
    ASSERT_TRUE(runUntil([&] { return waitingPerson() && engine().getMovesListLenght() == 0; }));
    // Time limit 1 means 300 seconds.
    EXPECT_EQ(session->getPlayerByColor(WHITE)->timeSecondsRemainsInt(), 300);
    EXPECT_EQ(store->data[std::string(UnfinishedGame::SAVE_KEY)]["phase"],
              UnfinishedGame::PHASE_STARTED);
}

TEST_F(LocalGame, AnUndoInChessForThreeTakesBackTheBothComputersReplies) {
    startGame(GameSessionInfoVO::GAME_TRIVOK, {{WHITE, false, true}, {BLACK, true}, {RED, true}});
    const auto [from, to] = legalMove();
    play(from, to);
    // The person's move and one reply from each of the two computers.
    ASSERT_EQ(engine().getMovesListLenght(), 3);
    CommandUserData undo;
    // The undo goes by this milestone, which has to be read from the engine before the command is
    // put at the front of the queue.
    undo.mileinfo = engine().getMilestoneInfo();
    queue->unshift<CommandUndoMove>(undo);
    ASSERT_TRUE(runUntil([&] { return waitingPerson() && engine().getMovesListLenght() == 0; }));
    EXPECT_EQ(engine().currentUserColorToMove(), WHITE);
}

TEST_F(LocalGame, AHintShowsALegalMoveAndAnUndoTakesBackThePersonsMoveAndTheReply) {
    startGame(GameSessionInfoVO::GAME_CHESS2, {{WHITE, false, true}, {BLACK, true}}, 1);
    std::optional<HintMove> hint;
    EVENTS::instance().listen(EVENTS::ev_DRAW_HINT, anchor,
                              [&](std::string_view, HintMove& move) { hint = move; });
    queue->unshift<CommandHint>();
    // Both are needed: the hint has to arrive, and the interrupted turn has to come back to the
    // person.
    ASSERT_TRUE(runUntil([&] { return hint && waitingPerson(); }));
    // The hint gives the start in i and the target in j, and the target must be among the legal
    // ones for that start.
    const auto targets = engine().getCellsToMoveTo(hint->i).value_or(std::vector<Cell>{});
    EXPECT_NE(std::find(targets.begin(), targets.end(), hint->j), targets.end());

    // Without a milestone nothing is taken back.
    queue->unshift<CommandUndoMove>();
    ASSERT_TRUE(runUntil([&] { return waitingPerson(); }));
    EXPECT_EQ(engine().getMovesListLenght(), 0);

    play(sq("e2"), sq("e4"));
    // White's move and the computer's reply; one undo takes back both, so white is to move again
    // at 0.
    ASSERT_EQ(engine().getMovesListLenght(), 2);
    CommandUserData undo;
    undo.mileinfo = engine().getMilestoneInfo();
    ASSERT_TRUE(undo.mileinfo);
    queue->unshift<CommandUndoMove>(undo);
    ASSERT_TRUE(runUntil([&] { return waitingPerson() && engine().getMovesListLenght() == 0; }));
    EXPECT_EQ(engine().currentUserColorToMove(), WHITE);
    // The replayed turn's clock runs.
    const int before = session->getPlayerByColor(WHITE)->timeSecondsRemainsInt();
    loop.advance(5000);
    // Five virtual seconds take exactly five from the clock, which also shows that it is not
    // running twice after the undo.
    EXPECT_EQ(session->getPlayerByColor(WHITE)->timeSecondsRemainsInt(), before - 5);
    EVENTS::instance().stopListenAll(anchor.get());
}

TEST_F(LocalGame, ARunOutClockPutsTheMoverOutAndContinueEndsTheGame) {
    struct Case {
        bool personRunsOut;
        const char* text;
    };
    // The message has to stay open, so that the state before and after Continue can be compared.
    autoContinue = false;
    for (const Case c : {Case{true, "msg_btm_death_time_you"}, Case{false, "msg_btm_death_time"}}) {
        SCOPED_TRACE(c.text);
        // Cleared for the second round, as startGame() would otherwise not wait for the person's
        // turn.
        gameOvers = 0;
        std::optional<BottomMessageRequest> message;
        EVENTS::instance().listen(EVENTS::ev_SHOW_BOTTOM_MESSAGE, anchor,
                                  [&](std::string_view, BottomMessageRequest& m) { message = m; });
        startGame(GameSessionInfoVO::GAME_CHESS2, {{WHITE, false, true}, {BLACK, true}}, 1, true);
        if (c.personRunsOut) {
            // The clock holds 300 seconds, so the limit of 310 leaves a little room for the
            // message to appear.
            ASSERT_TRUE(runUntil([&] { return message.has_value(); }, 310'000));
            // The virtual clock goes on from case to case. The bound says something here because
            // this case runs first; later it would already have been passed.
            EXPECT_GE(loop.now(), 299'000);
        } else {
            // One second is enough for the computer's clock to run out while its search is held
            // back.
            session->getPlayerByColor(BLACK)->setTimeSecondsRemain(1);
            touch(sq("e2"), 8);
            touch(sq("e4"), 8);
            // Waits until nothing is owed and black is to move. The two pending commands counted
            // below are then the search and the time-out, not something left from white's move.
            ASSERT_TRUE(runUntil([&] {
                return bridge->pendingCount() == 0 && session->currentPlayerMoves &&
                       session->currentPlayerMoves->color == BLACK;
            }));
            // The computer's search and, a second later, the time-out both wait for the worker.
            holdWorker = true;
            ASSERT_TRUE(runUntil([&] { return bridge->pendingCount() == 2; }, 3000));
            holdWorker = false;
            ASSERT_TRUE(runUntil([&] { return message.has_value(); }, 1000));
        }
        // Compares the first five characters, since the message may go on with filled-in words.
        EXPECT_EQ(message->text.value_or("").rfind(LanguageManager::get(c.text).substr(0, 5), 0),
                  0u);
        EXPECT_EQ(message->timeMs, 0);
        EXPECT_EQ(gameOvers, 0);
        message->callback();
        ASSERT_TRUE(runUntil([&] { return gameOvers == 1; }, 1000));
        const auto me = session->getPlayerByColor(WHITE);
        EXPECT_EQ(me->place, c.personRunsOut ? 1 : 0);
        // The rating falls exactly when the person is the one who ran out of time.
        EXPECT_EQ(main->userRating() < 1500, c.personRunsOut);
        EXPECT_EQ(main->gameStatistic(0, "lose"), c.personRunsOut ? 1 : 0);
        // The store is shared by both rounds. Emptying it lets the second one count its losses
        // from 0.
        store->data = Json::object();
        main->destroyCurrentLevelModel();
        // The listener writes to message, which ends with this round of the loop, so it must be
        // gone by then.
        EVENTS::instance().stopListenAll(anchor.get());
    }
}

TEST_F(LocalGame, ACancelledComputerMoveEndsOnlyWhenTheWorkerHasAnswered) {
    startGame(GameSessionInfoVO::GAME_CHESS2, {{WHITE, false, true}, {BLACK, true}}, 0, true);
    int locks = 0;
    int unlocks = 0;
    int allDone = 0;
    auto& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_SCREEN_LOCK, anchor, [&] { ++locks; });
    bus.listen(EVENTS::ev_SCREEN_UNLOCK, anchor, [&] { ++unlocks; });
    bus.listen(EVENTS::ev_COMMANDS_ALL_DONE, anchor, [&] { ++allDone; });
    touch(sq("e2"), 8);
    touch(sq("e4"), 8);
    // With nothing pending before the worker is held, the one command that appears afterwards has
    // to be the computer's search.
    ASSERT_TRUE(runUntil([&] {
        return bridge->pendingCount() == 0 && session->currentPlayerMoves &&
               session->currentPlayerMoves->color == BLACK;
    }));
    holdWorker = true;
    ASSERT_TRUE(runUntil([&] { return bridge->pendingCount() == 1; }, 1000));
    const auto thinking = queue->currentCommand();
    ASSERT_EQ(thinking->name(), "CommandMoveAI");
    thinking->cancel();
    // The lock comes inside cancel(), before the worker has said anything, and the unlock is
    // checked after its answer.
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(queue->currentCommand(), thinking);  // still waiting for the worker
    holdWorker = false;
    ASSERT_TRUE(runUntil([&] { return allDone == 1; }, 1000));
    EXPECT_EQ(unlocks, 1);
    // White's move stands and the cancelled search adds none.
    EXPECT_EQ(engine().getMovesListLenght(), 1);
    bus.stopListenAll(anchor.get());
}

TEST_F(LocalGame, EachLocalTurnSavesTheGameAndTheSavedGameResumes) {
    startGame(GameSessionInfoVO::GAME_CHESS2, {{WHITE, false, true}, {BLACK, true}}, 2);
    const std::string key(UnfinishedGame::SAVE_KEY);
    EXPECT_EQ(store->data[key]["phase"], UnfinishedGame::PHASE_STARTED);
    play(sq("e2"), sq("e4"));
    play(sq("d2"), sq("d4"));
    // A copy, so that it can be compared with the store after the game has gone on.
    const Json saved = store->data[key];
    EXPECT_EQ(saved["phase"], UnfinishedGame::PHASE_PLAYING);
    // Two moves by the person and two replies.
    EXPECT_EQ(saved["movesN"], 4);
    EXPECT_EQ(saved["moves"], engine().getMovesListString());
    const int whiteLeft = session->getPlayerByColor(WHITE)->timeSecondsRemainsInt();

    const auto restored = UnfinishedGame::restore(saved);
    ASSERT_TRUE(restored);
    main->destroyCurrentLevelModel();
    // The helpers and checks below read session, so it has to point to the restored game.
    // startGame() is not used, since it would make a new session.
    session = restored;
    main->gameStarted(restored);
    ASSERT_TRUE(runUntil([&] { return waitingPerson(); }));
    EXPECT_EQ(engine().getMovesListString(), saved["moves"].get<std::string>());
    EXPECT_EQ(session->getPlayerByColor(WHITE)->timeSecondsRemainsInt(), whiteLeft);
    // The mark is taken off once the moves have been replayed, and the game then goes on as an
    // ordinary one.
    EXPECT_FALSE(session->isRestoredGame);
    EXPECT_EQ(store->data[key], saved);  // not rewritten until a turn completes
    play(sq("g1"), sq("f3"));
    // The four moves from the record, the new one and its reply make 6.
    EXPECT_EQ(store->data[key]["movesN"], 6);
}

TEST(UnfinishedGameRecord, ARecordThatDoesNotReplayOrFitIsRefused) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    GameSessionInfoVO session;
    session.addPlayer(WHITE, false, true);
    session.addPlayer(BLACK, true, false)->setAiDifficult(0.5);
    const auto engine = makeGameEngine(GameTypes::CHESS2, nullptr, EngineParams{0});
    engine->reset();
    // Cells by number: e2 is (7 - 1) x 8 + 4 = 52 and e4 is (7 - 3) x 8 + 4 = 36. The record thus
    // holds one move.
    ASSERT_TRUE(engine->makeUserMove(52, 36));  // e2-e4
    const Json good =
        UnfinishedGame::record(session, 42, UnfinishedGame::PHASE_PLAYING, engine.get());
    // The untouched record has to be accepted first. Otherwise the refusals below would show
    // nothing about the changes made.
    ASSERT_TRUE(UnfinishedGame::restore(good));
    EXPECT_EQ(UnfinishedGame::restore(good)->restoreeTimeDuration, 42);

    // Each entry spoils one thing and leaves the rest valid, so a refusal points to a single
    // check. For example, the record has one move and the count is set to 3, or a game for three
    // is claimed with two seats.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> breaks = {
        {"phase 0", [](Json& r) { r["phase"] = 0; }},
        {"no moves", [](Json& r) { r["moves"] = nullptr; }},
        {"broken moves", [](Json& r) { r["moves"] = "zz" + r["moves"].get<std::string>(); }},
        {"count differs", [](Json& r) { r["movesN"] = 3; }},
        {"negative time", [](Json& r) { r["t"] = -5; }},
        {"two whites", [](Json& r) { r["gsi"]["players"][1]["c"] = 1; }},
        {"two seats for three", [](Json& r) { r["gsi"]["gi"] = 1; }},
        {"not an object", [](Json& r) { r = Json::array(); }},
    };
    for (const auto& [name, change] : breaks) {
        SCOPED_TRACE(name);
        // Starts again from the good record, so that changes do not add up.
        Json broken = good;
        change(broken);
        EXPECT_FALSE(UnfinishedGame::restore(broken));
    }
}

TEST(GameResult, RatingsChainOverTheSeatsInSeatOrder) {
    struct Case {
        const char* name;
        std::array<int, 3> places;  // white, red, black
        std::array<int, 3> deltas;
    };
    // What one seat gains the others lose: 14 - 13 - 1 = 0 and -16 - 5 + 21 = 0. In the second row
    // two players share place 0, because the stalemate leaves no single winner.
    const std::vector<Case> cases = {
        {"in order", {0, 1, 2}, {14, -13, -1}},
        {"white out first, stalemate", {2, 0, 0}, {-16, -5, 21}},
    };
    VirtualLoop loop;
    Loop::installMain(&loop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model and store for each case, so the rating starts from 1500 again.
        auto main = std::make_shared<MainGameModel>(std::make_shared<MobileConfigVO>());
        main->saveStore = std::make_shared<MemoryStore>();
        auto session = std::make_shared<GameSessionInfoVO>();
        session->gameIndex = GameSessionInfoVO::GAME_TRIVOK;
        const std::array<Colour, 3> colours = {WHITE, RED, BLACK};
        const std::array<int, 3> ratings = {1500, 1800, 1000};
        const auto engine = makeGameEngine(GameTypes::TRIVOK, nullptr, EngineParams{0});
        engine->reset();
        for (std::size_t i = 0; i < 3; ++i) {
            // White is the person and the other two are computers. The seats go in as white, red,
            // black, and the expected numbers follow that order.
            session->addPlayer(colours[i], i != 0, i == 0)->pvpRating = ratings[i];
            // The places are read from the engine, while the rating changes are written to the
            // session's seats.
            engine->getPlayerInfoByColor(colours[i]).place = c.places[i];
        }
        main->gameEndedCalculateResult(false, session, engine.get());
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(session->getPlayerByColor(colours[i])->gameEndRatingDelta, c.deltas[i]);
        }
        // The person's own rating moves by the change of the first seat: 1500 becomes 1514 in the
        // first case and 1484 in the second.
        EXPECT_EQ(main->userRating(), 1500 + c.deltas[0]);
        // A second computation for the same game changes nothing.
        engine->getPlayerInfoByColor(WHITE).place = 1;
        // White's place differs from the first call in both cases, so a second calculation would
        // show in the rating.
        main->gameEndedCalculateResult(false, session, engine.get());
        EXPECT_EQ(main->userRating(), 1500 + c.deltas[0]);
    }
}

}  // namespace
}  // namespace trivok
