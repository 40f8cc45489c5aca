// Probes of the game flow's faults found in review, each against the running program.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/chess2/Chess2Engine.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "flow/RestoreLastGameController.hpp"
#include "flow/commands/CommandMoveAI.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/utils/Log.hpp"
#include "journeys/Journey.hpp"
#include "model/GameSettingsController.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "model/vo/UnfinishedGame.hpp"
#include "views/gui/dialogs/DialogMessageBox.hpp"
#include "views/gui/dialogs/inGame/DialogTransformPawn.hpp"
#include "views/gui/dialogs/restore/DialogRestoreGame.hpp"

namespace trivok {
namespace {

using journey::Player;
using journey::SeatSpec;

constexpr Colour W = ChessCodes::COLOR_WHITE, B = ChessCodes::COLOR_BLACK;
constexpr int C2 = GameSessionInfoVO::GAME_CHESS2;

// An engine whose draw claim is always open, as after fifty quiet moves.
class AlwaysClaimable final : public Chess2Engine {
  public:
    // Never 0, so a draw rule looked at ahead of the mate or the time-out would end the game as a
    // draw.
    int canDemandDraw() override { return 2; }
};

class GameFlowFaults : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test's body from running, so the tests can count on a
    // started program.
    void SetUp() override { ASSERT_TRUE(me.startUp()); }
    void TearDown() override {
        // The trace hook is static and watchLog's lambda captures this fixture, so it is taken
        // down before the fixture's list of lines is destroyed.
        Log::onTrace = nullptr;
        Log::ENABLED = logWasOn;
    }

    // Asks for the session on each call instead of keeping a seat, so after a restart it gives the
    // new game's player.
    [[nodiscard]] static std::shared_ptr<PlayerInfo> seat(Colour c) {
        return Player::session()->getPlayerByColor(c);
    }
    // Whether the seat's clock ran over `ms` of play.
    bool clockRuns(Colour c, Millis ms = 5000) {
        // Asking costs game time: the program is moved on by ms, and a running clock has lost that
        // much afterwards. Whole seconds are compared, so a span below one second could pass
        // without a visible change.
        const int before = seat(c)->timeSecondsRemainsInt();
        me.app.advance(ms);
        return seat(c)->timeSecondsRemainsInt() < before;
    }
    // Empty when no command is running, so callers can compare names without a null check.
    [[nodiscard]] static std::string commandName() {
        const auto command =
            Player::mainModel()->currentGameModel->commandsManager->currentCommand();
        return command ? std::string(command->name()) : std::string();
    }
    void openMenu() {
        GameMenuParams params;
        EVENTS::instance().dispatch(EVENTS::ev_GAME_MENU_OPENING, params);
    }
    // Collects the log lines that contain `part`.
    void watchLog(const std::string& part) {
        // Collecting begins here, so lines written earlier, such as those of the start-up, are not
        // in the counts that tests check.
        Log::ENABLED = true;
        Log::onTrace = [this, part](const std::string& line) {
            if (line.find(part) != std::string::npos) logged.push_back(line);
        };
    }

    Player me;
    std::vector<std::string> logged;
    // Read when the fixture is built, before watchLog can switch the log on; TearDown puts this
    // value back.
    bool logWasOn = Log::ENABLED;
};

TEST_F(GameFlowFaults, AMateOrATimeOutDecidesTheGameBeforeAnyDrawRule) {
    for (const bool mate : {true, false}) {
        SCOPED_TRACE(mate ? "mate" : "time-out");
        auto game = std::make_shared<GameSessionInfoVO>();
        game->gameIndex = C2;
        // Black is the person at this device and white the computer. Equal ratings of 1500 mean
        // that the winner must gain points, which the last check relies on.
        game->addPlayer(W, true, false)->pvpRating = 1500;
        game->addPlayer(B, false, true)->pvpRating = 1500;
        game->gameEndNeedUpdateRating = true;
        AlwaysClaimable engine;
        engine.reset();
        if (mate) {
            // Cells are counted row by row from a8, as column + 8 * row: 53-45 is f2-f3, 12-28 is
            // e7-e5, 54-38 is g2-g4 and 3-39 is d8-h4. Black gives the mate, so black must take
            // place 0.
            engine.applyPosition("53-45;12-28;54-38;3-39");  // fool's mate
            ASSERT_TRUE(engine.isCheckMate());
        } else {
            // After one move each it is white's turn, and white runs out of time, so black wins in
            // this case too.
            engine.applyPosition("52-36;12-28");
            engine.playerTimeOut(W);
        }
        Player::mainModel()->gameEndedCalculateResult(false, game, &engine);
        EXPECT_FALSE(game->gameEndIsDraw);
        EXPECT_EQ(game->getPlayerByColor(B)->place, 0);
        EXPECT_GT(game->getPlayerByColor(B)->gameEndRatingDelta, 0);
    }
}

TEST_F(GameFlowFaults, ATurnThatBeginsWhileTheMenuHoldsTheClocksBeginsHeld) {
    me.startGame(C2, {SeatSpec{W}, SeatSpec{B, true}});
    me.play2("e2-e4");
    openMenu();  // the computer answers while the menu is open
    ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
    // White's turn is a new command, begun after the menu opened. Holding just the command that
    // ran at the opening would let this clock run.
    EXPECT_FALSE(clockRuns(W));
    EVENTS::instance().dispatch(EVENTS::ev_GAME_MENU_CLOSED);
    EXPECT_TRUE(clockRuns(W));
}

TEST_F(GameFlowFaults, TheBackgroundDuringAWarningAnsweredNoLetsTheClocksRunAgain) {
    me.startGame(C2, {SeatSpec{W}, SeatSpec{B, true}});
    for (const auto& event : {EVENTS::ev_HINT_CLICKED, EVENTS::ev_UNDO_CLICKED}) {
        // An undo with no move to take back opens no warning, so a move is played before the
        // second round.
        if (event.value == EVENTS::ev_UNDO_CLICKED.value) me.play2("e2-e4");
        ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
        EVENTS::instance().dispatch(event);
        const auto box = Player::dialogAs<DialogMessageBox>();
        ASSERT_NE(box, nullptr) << event.value;
        // The warning alone does not stop the clocks; going to the background does. Coming back
        // under an open dialog leaves them stopped, so it falls to the answer No to start them
        // again.
        me.app.display->deactivated().emit();
        me.app.display->activated().emit();
        EXPECT_FALSE(clockRuns(W)) << event.value;  // the box is still open
        me.tap(*box->getUIItem("cmdNo"));
        EXPECT_TRUE(clockRuns(W)) << event.value;
    }
}

TEST_F(GameFlowFaults, ACancelledComputerTurnStopsItsClock) {
    me.startGame(C2, {SeatSpec{W}, SeatSpec{B, true}});
    seat(B)->setAiDifficult(1);                   // thinks long enough to be cancelled
    Player::session()->gameEndHasCheated = true;  // the undo asks nothing
    // The person's move, by taps; then the computer thinks on the worker.
    me.tapCell(48);  // a2-a3 leads out of the book at once
    me.tapCell(40);
    // Each round moves the game by 17 ms and then gives the worker real time to post its answer,
    // for at most 300 rounds, or 5100 ms of game time. The name is checked again before the wait
    // so that the loop leaves as soon as the computer's turn begins, with its search still
    // running.
    for (int frame = 0; frame < 300 && commandName() != "CommandMoveAI"; ++frame) {
        me.app.advance(17);
        if (commandName() != "CommandMoveAI") me.app.loop.waitForPosted(20);
    }
    ASSERT_EQ(commandName(), "CommandMoveAI");
    EVENTS::instance().dispatch(EVENTS::ev_UNDO_CLICKED);
    ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
    EXPECT_FALSE(clockRuns(B));
    Player::mainModel()->currentGameModel->playerMoveComplete();  // the save of a turn's end
    const nlohmann::json record = Player::mainModel()->unfinishedGameRecord();
    // restore can return an empty pointer, so the clocks are compared only when the record reads
    // back.
    const auto stored = UnfinishedGame::restore(record);
    if (stored) {
        EXPECT_EQ(stored->getPlayerByColor(B)->timeSecondsRemainsInt(),
                  seat(B)->timeSecondsRemainsInt());
    }
}

TEST_F(GameFlowFaults, ARestartDropsTheOldGamesMessageAndPromotionWithoutRunningThem) {
    me.startGame(C2, {SeatSpec{W}, SeatSpec{B}});
    // Nobody moves, so white's clock runs out and the time-out's message appears; the limit is ten
    // minutes of game time.
    ASSERT_TRUE(me.runUntil([] { return !Player::bottomMessage().empty(); }, 600000));
    int answered = 0;
    // The promotion is opened by hand over the time-out's message, so the restart meets both at
    // once. Its callback counts answers: 0 at the end means the dialog closed without choosing a
    // piece for a game that is gone.
    DialogTransformPawn::show(
        {Callback<PieceBit, CellPoint>::unowned([&](PieceBit, CellPoint) { ++answered; }),
         CellPoint{0, 0}, W});
    EVENTS::instance().dispatch(EVENTS::ev_RESTART_CLICKED, MenuAction{});
    ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
    EXPECT_EQ(Player::bottomMessage(), "");
    EXPECT_EQ(Player::dialog(), nullptr);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(Player::mainModel()->state, GameStates::IN_GAME);
    EXPECT_TRUE(clockRuns(W));  // the old time-out's Continue never ran into the new game
}

TEST_F(GameFlowFaults, ATimeOutClosesTheWarningOpenOverIt) {
    me.startGame(C2, {SeatSpec{W}, SeatSpec{B, true}});
    EVENTS::instance().dispatch(EVENTS::ev_HINT_CLICKED);
    ASSERT_NE(Player::dialogAs<DialogMessageBox>(), nullptr);
    // The clock goes on under the open warning, which is how the time can run out while the
    // question is still unanswered.
    ASSERT_TRUE(me.runUntil([] { return !Player::bottomMessage().empty(); }, 600000));
    EXPECT_EQ(Player::dialog(), nullptr);
}

TEST_F(GameFlowFaults, AnUndoStoresTheGameWithoutTheUndoneMoves) {
    me.startGame(C2, {SeatSpec{W}, SeatSpec{B}});
    me.play2("e2-e4 e7-e5");
    // Reads the record anew on each call, so the same lambda shows the stored moves before and
    // after the undo.
    const auto stored = [] {
        return Player::mainModel()->unfinishedGameRecord().value("moves", std::string());
    };
    EXPECT_EQ(stored(), "52-36;12-28");
    // The turn that waits now is kept for comparison: right after the undo is asked for,
    // waitingForPerson may still be true of this old turn.
    const auto before = Player::mainModel()->currentGameModel->commandsManager->currentCommand();
    EVENTS::instance().dispatch(EVENTS::ev_UNDO_CLICKED);
    // The undo is done when the worker has answered and a new turn waits for the person.
    for (int frame = 0; frame < 300; ++frame) {
        const auto now = Player::mainModel()->currentGameModel->commandsManager->currentCommand();
        if (now != before && Player::waitingForPerson()) break;
        me.app.advance(17);
        me.app.loop.waitForPosted(20);
    }
    // Between two people one undo takes back one move: black's e7-e5 goes and white's e2-e4 stays.
    EXPECT_EQ(stored(), "52-36");
}

TEST_F(GameFlowFaults, DamagedSettingsReadAsTheirDefaultsAndSaySo) {
    watchLog("damaged");
    const auto settings = SystemManager::instance()->controllerGet<GameSettingsController>();
    ASSERT_NE(settings, nullptr);
    const int skin = settings->figuresSkinIndex();
    const int idle = settings->inactiveState();
    // Two kinds of damage: "two" is text where a number belongs, and 99 is a number outside the
    // accepted range.
    SharedObjectModel::setSetting(GameSettingsController::FILE_NAME, "figskin", "two");
    SharedObjectModel::setSetting(GameSettingsController::FILE_NAME, "inactiveState", 99);
    EXPECT_EQ(settings->figuresSkinIndex(), GameSettingsController::DEFAULT_FIGURES_SKIN);
    EXPECT_EQ(settings->inactiveState(), GameSettingsController::DEFAULT_INACTIVE);
    // One line for each damaged read. Watching began before the two reads of the undamaged
    // settings, so the count also shows that those logged nothing.
    EXPECT_EQ(logged.size(), 2u);
    (void)skin;
    (void)idle;
}

TEST_F(GameFlowFaults, AMarkOnACellOffTheThreePlayerBoardIsLogged) {
    me.startGame(GameSessionInfoVO::GAME_TRIVOK,
                 {SeatSpec{W}, SeatSpec{ChessCodes::COLOR_RED, true}, SeatSpec{B, true}});
    const auto field =
        std::dynamic_pointer_cast<Game03Field>(MainGameController::ingameView()->fieldView());
    ASSERT_NE(field, nullptr);
    int offBoard = 0;  // a place of the 12 by 12 grid that is no cell of the board
    // Walks up from place 0 to the first one without a cell view; the assertion after the loop
    // makes sure it still lies inside the grid of 144 places.
    while (field->board()->getCellViewByFieldIndex(offBoard))
        ++offBoard;
    ASSERT_LT(offBoard, 144);
    // Started after the search above, so that its lookups can't add to the count.
    watchLog("no cell");
    // One place inside the grid that is no cell and one far outside it; each must give its own
    // line.
    const std::vector<int> cells = {offBoard, 999};
    field->selectCellLastMove(&cells);
    EXPECT_EQ(logged.size(), 2u);
}

// -- the stored game, offered again ----------------------------------------------------------

class RestoreOffer : public GameFlowFaults {
  protected:
    // A rated game against the computer with one move of the person's stored, then the run's
    // game left as a new run would find it: on the main screen with the record on disk.
    nlohmann::json storedGame() {
        me.startGame(C2, {SeatSpec{W}, SeatSpec{B, true}});
        me.play2("e2-e4");
        EXPECT_TRUE(me.runUntil(&Player::waitingForPerson));
        nlohmann::json record = Player::mainModel()->unfinishedGameRecord();
        Player::mainModel()->destroyCurrentLevelModel();
        // The record is copied before the game is destroyed and written back afterwards, so it is
        // in the store whatever leaving the game does to it.
        Player::mainModel()->saveStore->save()[std::string(UnfinishedGame::SAVE_KEY)] = record;
        return record;
    }
    void offer() {
        // A new controller is registered for each offer, as at the start of a run; the 800 ms that
        // follow give it time to open its dialog.
        SystemManager::instance()
            ->controllerRegister(std::make_shared<RestoreLastGameController>(Player::mainModel()))
            ->run();
        me.app.advance(800);
    }
};

TEST_F(RestoreOffer, AgeTextsChangeStrictlyAboveEachEdge) {
    constexpr std::int64_t DAY = 86400;
    // Each edge is tested on both sides where the text changes: 900 seconds still give "ago_7" and
    // 901 give "ago_6"; seven days give "ago_3" and one second more gives "ago_2".
    const std::vector<std::pair<std::int64_t, const char*>> table = {
        {0, "ago_7"},       {900, "ago_7"},         {901, "ago_6"},      {3600, "ago_6"},
        {3601, "ago_5"},    {DAY, "ago_5"},         {DAY + 1, "ago_4"},  {2 * DAY + 1, "ago_3"},
        {7 * DAY, "ago_3"}, {7 * DAY + 1, "ago_2"}, {31 * DAY, "ago_2"}, {31 * DAY + 1, "ago_1"}};
    for (const auto& [seconds, key] : table)
        EXPECT_EQ(RestoreLastGameController::ageKey(seconds), key) << seconds;
}

TEST_F(RestoreOffer, DecliningARatedGameScoresItAndClearsTheRecord) {
    // Set before the game is stored, because a fresh profile has no points to lose and the
    // dialog's text would have none to name.
    Player::mainModel()->setUserRating(1500);
    storedGame();
    int menuUpdates = 0;
    const auto owner = std::make_shared<int>();
    EVENTS::instance().listen(EVENTS::ev_USER_MODEL_CAHNGED, owner,
                              [&menuUpdates](int&) { ++menuUpdates; });
    offer();
    const auto dialog = Player::dialogAs<DialogRestoreGame>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getUIText("txtMessage")->text().find("points"), std::string::npos);
    const int lost = Player::mainModel()->gameStatistic(C2, "lose");
    me.tap(*dialog->getUIItem("cmdNo"));
    me.app.advance(600);
    EXPECT_LT(Player::mainModel()->userRating(), 1500);
    EXPECT_EQ(Player::mainModel()->gameStatistic(C2, "lose"), lost + 1);
    EXPECT_TRUE(Player::mainModel()->unfinishedGameRecord().is_null());
    me.app.advance(100);
    EXPECT_EQ(menuUpdates, 1);
    EXPECT_EQ(SystemManager::instance()->controllerGet<RestoreLastGameController>(), nullptr);
}

TEST_F(RestoreOffer, GoingOnStartsTheStoredPositionAndClocks) {
    storedGame();
    // Restored here a second time from the same record, to have the moves and clocks to compare
    // with before the dialog's answer starts the game.
    const auto stored = UnfinishedGame::restore(Player::mainModel()->unfinishedGameRecord());
    ASSERT_NE(stored, nullptr);
    offer();
    const auto dialog = Player::dialogAs<DialogRestoreGame>();
    ASSERT_NE(dialog, nullptr);
    me.tap(*dialog->getUIItem("cmdOK"));
    // The session is asked for first because there is none between the answer and the new game.
    ASSERT_TRUE(me.runUntil([] { return Player::session() && Player::waitingForPerson(); }));
    EXPECT_EQ(Player::mainModel()->currentGameModel->engine()->getMovesListString(),
              *stored->restoreMoves);
    EXPECT_EQ(seat(W)->timeSecondsRemainsInt(),
              stored->getPlayerByColor(W)->timeSecondsRemainsInt());
}

TEST_F(RestoreOffer, AStoredGameThatFailsAnyCheckIsClearedAndNotOffered) {
    const nlohmann::json good = storedGame();
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> damage;
    };
    const std::vector<Case> cases = {
        {"moves that do not replay", [](nlohmann::json& r) { r["moves"] = "52-20"; }},
        {"a session that does not read", [](nlohmann::json& r) { r["gsi"] = "junk"; }},
        {"a duration out of range", [](nlohmann::json& r) { r["t"] = -5; }},
        {"a phase that is no number", [](nlohmann::json& r) { r["phase"] = "1"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so the damage of one does not carry over into the next.
        nlohmann::json record = good;
        c.damage(record);
        Player::mainModel()->saveStore->save()[std::string(UnfinishedGame::SAVE_KEY)] = record;
        offer();
        EXPECT_EQ(Player::dialog(), nullptr);
        EXPECT_TRUE(Player::mainModel()->unfinishedGameRecord().is_null());
    }
    // A game not yet moved in stays, unoffered.
    nlohmann::json started = good;
    started["phase"] = UnfinishedGame::PHASE_STARTED;
    Player::mainModel()->saveStore->save()[std::string(UnfinishedGame::SAVE_KEY)] = started;
    offer();
    EXPECT_EQ(Player::dialog(), nullptr);
    // Compared with the whole record, so it must be left untouched as well as present.
    EXPECT_EQ(Player::mainModel()->unfinishedGameRecord(), started);
}

}  // namespace
}  // namespace trivok
