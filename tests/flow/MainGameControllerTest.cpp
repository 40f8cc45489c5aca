/*
 * Runs the whole program through a driver and checks how its main controller answers the bus
 * events, the back key and the move to the background. Tests send an event or a touch, move the
 * virtual time on until a turn waits for a person, and then read the model, the open dialog and
 * the clocks. The in-game menu is replaced by a recorder, so tests that need it closed send that
 * event themselves. Later tests cover the launch reports and the release of a game at the end of a
 * run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bridge/EnginesManager.hpp"
#include "engine/base/GameEngine.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "flow/MainGameController.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/StatController.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/gameViews/ViewGameXXBase.hpp"
#include "views/gui/dialogs/DialogMessageBox.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;

// White is the person here, black the computer; five minutes each.
std::shared_ptr<GameSessionInfoVO> personAgainstComputer() {
    auto game = std::make_shared<GameSessionInfoVO>();
    game->gameIndex = GameSessionInfoVO::GAME_CHESS2;
    game->timeLimit = 1;
    game->addPlayer(ChessCodes::COLOR_WHITE, false, true);
    game->addPlayer(ChessCodes::COLOR_BLACK, true, false)->setAiDifficult(0);
    return game;
}

class MainController : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.startUp());
        // The hook is static and stands in for the real menu: it keeps the parameters of each
        // request and opens nothing.
        ViewGameXXBase::openInGameMenu = [this](const GameMenuParams& params) {
            menus.push_back(params);
        };
    }
    // The recorder captures this fixture, so the static hook is cleared before the fixture is
    // destroyed.
    void TearDown() override { ViewGameXXBase::openInGameMenu = nullptr; }

    [[nodiscard]] static std::shared_ptr<MainGameModel> mainModel() {
        return std::dynamic_pointer_cast<MainGameModel>(DisplayRoot::instance()->gameModel());
    }
    [[nodiscard]] static std::shared_ptr<DialogMessageBox> messageBox() {
        // Gives null when no dialog is open and also when the open one is of another type, so a
        // test that must rule out both asks the manager directly.
        return std::dynamic_pointer_cast<DialogMessageBox>(
            DialogsManager::instance()->currentDialog());
    }
    [[nodiscard]] static std::shared_ptr<GameSessionInfoVO> session() {
        const auto model = mainModel()->currentGameModel;
        // Null while no game is loaded, for instance after a quit to the map.
        return model ? model->gameSessionInfo : nullptr;
    }
    [[nodiscard]] static bool waitingPerson() {
        const auto model = mainModel()->currentGameModel;
        // A game can be present before its queue is, so both are checked before the queue is asked
        // for its command.
        if (!model || !model->commandsManager) return false;
        const auto command = model->commandsManager->currentCommand();
        // A paused turn does not count: while another command has been put in front of it, or the
        // turn itself is held, this stays false.
        return command && command->name() == "CommandWaitMove" && !command->isPaused;
    }

    bool runUntil(const std::function<bool()>& done, Millis limit = 60000) {
        return app.runUntil(done, limit);
    }

    void startGame() {
        EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, personAgainstComputer());
        // A failed ASSERT leaves this helper, not the test that called it; the test goes on from
        // its next line.
        ASSERT_TRUE(runUntil(&waitingPerson));
    }
    [[nodiscard]] static int whiteSeconds() {
        return session()->getPlayerByColor(ChessCodes::COLOR_WHITE)->timeSecondsRemainsInt();
    }
    // Whether the person's clock ran over `ms` of play.
    bool clockRuns(Millis ms = 5000) {
        const int before = whiteSeconds();
        app.advance(ms);
        return whiteSeconds() < before;
    }

    // Plays e2-e4 through the board's touches; true once the game waits for a person again.
    bool playE2E4() {
        // Kept as a shared pointer, so the old turn stays alive and no later command can have its
        // address. Without the comparison below, this same turn, still waiting just after the
        // touches, could be taken for the next one.
        const auto turn = mainModel()->currentGameModel->commandsManager->currentCommand();
        // Cells become column and row: 52 is column 4, row 6 (e2), and 36 is column 4, row 4 (e4).
        for (const int cell : {52, 36}) {
            EVENTS::instance().dispatch(
                EVENTS::ev_FIELD_MOUSEDOWN,
                std::vector<FieldMouseDownInfo>{{Point{}, cell % 8, cell / 8}});
        }
        return runUntil([&] {
            return mainModel()->currentGameModel->commandsManager->currentCommand() != turn &&
                   waitingPerson();
        });
    }

    void tap(const Node& node) {
        // The finger goes down and up at the middle of the node's bounds, through the display's
        // touch input and not by calling the button's handler.
        const Rect r = node.bounds(nullptr);
        const Point at{r.x + r.width / 2, r.y + r.height / 2};
        app.display->touches().press(1, at);
        app.display->touches().release(1, at);
    }
    void backKey() { app.display->backKey().emit(); }

    AppDriver app;
    std::vector<GameMenuParams> menus;
};

TEST_F(MainController, IsBoundAndRegistersTheRunLongHelpers) {
    EXPECT_NE(
        std::dynamic_pointer_cast<MainGameController>(DisplayRoot::instance()->gameController()),
        nullptr);
    EXPECT_NE(SystemManager::instance()->controllerGet<StatController>(), nullptr);
}

TEST_F(MainController, BackKeyOnTheMainScreenAsksToQuitAndQuitsOnlyOnYes) {
    struct Case {
        const char* answer;
        int quits;
    };
    for (const Case c : {Case{"cmdNo", 0}, Case{"back", 0}, Case{"cmdYes", 1}}) {
        // The three cases share one running program, so the count starts again for each, and each
        // must leave no dialog open for the next. The quit is only counted by the driver, so the
        // program runs on.
        app.quitRequests = 0;
        ASSERT_EQ(DialogsManager::instance()->currentDialog(), nullptr) << c.answer;
        backKey();
        const auto box = messageBox();
        ASSERT_NE(box, nullptr) << c.answer;
        EXPECT_EQ(box->title()->text(), "Exit");
        EXPECT_EQ(box->getUIText("txtMessage")->text(), "Quit the game?");
        // "back" names no button: it stands for a second press of the back key while the box is
        // open.
        if (std::string(c.answer) == "back") {
            backKey();  // closes the box as no
        } else {
            tap(*box->getUIItem(c.answer));
        }
        EXPECT_EQ(app.quitRequests, c.quits) << c.answer;
        EXPECT_EQ(DialogsManager::instance()->currentDialog(), nullptr) << c.answer;
    }
}

TEST_F(MainController, AStartRequestStartsAGameOnItsScreen) {
    startGame();
    EXPECT_EQ(mainModel()->state, GameStates::IN_GAME);
    const auto view = std::dynamic_pointer_cast<MainGameView>(DisplayRoot::instance()->gameView());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->getIngameView(), nullptr);
    EXPECT_TRUE(clockRuns());
}

TEST_F(MainController, BackKeyInAGameOpensThePausingMenuAndClosesADialogFirst) {
    startGame();
    std::vector<bool> answers;
    DialogMessageBox::show("m", "t",
                           Callback<bool>::unowned([&](bool yes) { answers.push_back(yes); }));
    // One press does one thing: with a dialog open it answers that dialog with no, asks for no
    // menu and leaves the clocks running.
    backKey();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(clockRuns());

    backKey();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].isPvP, std::optional<bool>(false));
    EXPECT_EQ(menus[0].isPause, std::optional<bool>(true));
    // The recorder opened nothing, so the hold comes from the back key's own handling; the closing
    // event below is what lifts it.
    EXPECT_FALSE(clockRuns());
    EVENTS::instance().dispatch(EVENTS::ev_GAME_MENU_CLOSED);
    EXPECT_TRUE(clockRuns());
}

TEST_F(MainController, TheBackgroundPausesALocalGameUntilNoDialogIsOpen) {
    startGame();
    app.display->deactivated().emit();
    EXPECT_FALSE(clockRuns());
    // The menu closed while in the background resumes nothing.
    EVENTS::instance().dispatch(EVENTS::ev_GAME_MENU_CLOSED);
    EXPECT_FALSE(clockRuns());

    // Opened while the program is in the background, so the return finds a dialog and leaves the
    // clocks stopped.
    DialogMessageBox::show("m", "t");
    app.display->activated().emit();
    EXPECT_FALSE(clockRuns());  // a dialog is open
    // The key closes the box; the round trip that follows then returns with no dialog open, and
    // the clocks run again.
    backKey();
    app.display->deactivated().emit();
    app.display->activated().emit();
    EXPECT_TRUE(clockRuns());
}

TEST_F(MainController, AHintAgainstTheComputerWarnsOnceAndAnUndoWithoutMovesIsRefused) {
    startGame();
    // With no move made the undo is turned down without a question, and the game is not marked as
    // helped.
    EVENTS::instance().dispatch(EVENTS::ev_UNDO_CLICKED);
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_FALSE(session()->gameEndHasCheated);

    EVENTS::instance().dispatch(EVENTS::ev_HINT_CLICKED);
    const auto box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title()->text(), "Hint");
    tap(*box->getUIItem("cmdYes"));
    EXPECT_TRUE(session()->gameEndHasCheated);
    // Waits until the hint is done and the person's turn is in front again, so the second request
    // meets the game in the same state as the first.
    ASSERT_TRUE(runUntil(&waitingPerson));

    EVENTS::instance().dispatch(EVENTS::ev_HINT_CLICKED);
    EXPECT_EQ(messageBox(), nullptr);  // asked once a game
}

TEST_F(MainController, QuittingARatedGameAsksOnlyWhenPointsAreAtStake) {
    startGame();
    int done = 0;
    // Each call sends a fresh MenuAction whose callback counts the quits that went through; a
    // refused quit must leave the count alone.
    const auto quit = [&] {
        EVENTS::instance().dispatch(EVENTS::ev_QUIT_CLICKED,
                                    MenuAction{Callback<>::unowned([&] { ++done; })});
    };
    // Before any move nothing is lost: no question.
    quit();
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mainModel()->state, GameStates::GLOBAL_MAP);
    EXPECT_EQ(mainModel()->currentGameModel, nullptr);

    mainModel()->setUserRating(1500);  // a fresh profile has nothing to lose
    startGame();
    const int rating = mainModel()->userRating();
    // Points are at stake only once a move has been made, so one is played before the question is
    // expected.
    ASSERT_TRUE(playE2E4());
    // The No comes first because it leaves the game in place for the second question; the Yes ends
    // it.
    for (const char* answer : {"cmdNo", "cmdYes"}) {
        quit();
        const auto box = messageBox();
        ASSERT_NE(box, nullptr) << answer;
        EXPECT_EQ(box->title()->text(), "Leave the game");
        EXPECT_NE(box->getUIText("txtMessage")->text().find("points of rating"), std::string::npos)
            << box->getUIText("txtMessage")->text();
        tap(*box->getUIItem(answer));
    }
    // One from the quit before any move and one from the Yes.
    EXPECT_EQ(done, 2);  // the no left the game and the menu as they were
    EXPECT_EQ(mainModel()->state, GameStates::GLOBAL_MAP);
    EXPECT_LT(mainModel()->userRating(), rating);
}

TEST_F(MainController, BetweenTwoPeopleHereHintsAskNothingAndARestartStartsAfresh) {
    auto game = std::make_shared<GameSessionInfoVO>();
    game->addPlayer(ChessCodes::COLOR_WHITE, false, true);
    game->addPlayer(ChessCodes::COLOR_BLACK, false, false);
    EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, game);
    ASSERT_TRUE(runUntil(&waitingPerson));

    EVENTS::instance().dispatch(EVENTS::ev_HINT_CLICKED);
    EXPECT_EQ(messageBox(), nullptr);
    // The hint has to finish before the move is played, since playE2E4 starts from the turn that
    // is waiting now.
    ASSERT_TRUE(runUntil(&waitingPerson));
    ASSERT_TRUE(playE2E4());
    GameEngine* engine = mainModel()->currentGameModel->engine();
    ASSERT_EQ(engine->getMovesListLenght(), 1);

    int done = 0;
    EVENTS::instance().dispatch(EVENTS::ev_RESTART_CLICKED,
                                MenuAction{Callback<>::unowned([&] { ++done; })});
    EXPECT_EQ(messageBox(), nullptr);  // no rating at stake
    // Both parts are needed: the callback shows that the restart went through, and the waiting
    // turn that the new game is ready to be read.
    ASSERT_TRUE(runUntil([&] { return done == 1 && waitingPerson(); }));
    // The engine is asked for again because the pointer taken above belongs to the game that the
    // restart replaced.
    EXPECT_EQ(mainModel()->currentGameModel->engine()->getMovesListLenght(), 0);
    EXPECT_EQ(mainModel()->state, GameStates::IN_GAME);
}

TEST_F(MainController, TheFirstShownMapCountsTheRunAndMarksTheFirstLaunchReportOnce) {
    // The launch is counted some time after the start, when the map has been shown, so the test
    // waits for the stored number. Sending the map's event again by hand must not raise it.
    ASSERT_TRUE(runUntil([] { return SharedObjectModel::getInteger("uinfo", "launch") == 1; }));
    EXPECT_EQ(SharedObjectModel::getInteger("uinfo", "sent1"), 1);
    EVENTS::instance().dispatch(EVENTS::ev_GLOB_MAP_ANIM_COMPLETE);
    EXPECT_EQ(SharedObjectModel::getInteger("uinfo", "launch"), 1);  // once a run
}

TEST(LaunchStatistics, MilestonesByRunAndWholeDays) {
    struct Case {
        int run;
        std::int64_t days;
        int milestone;
    };
    // Runs count from 0, and run 0 gives milestone 1 whatever the days. Later runs get the highest
    // of 3, 5 and 10 that the days have reached: 4 days give 3, 9 days give 5, 40 days give 10,
    // and fewer than 3 days give 0, no milestone.
    for (const Case c :
         {Case{0, 0, 1}, Case{0, 11, 1}, Case{1, 0, 0}, Case{4, 2, 0}, Case{2, 3, 3}, Case{2, 4, 3},
          Case{2, 5, 5}, Case{2, 9, 5}, Case{2, 10, 10}, Case{7, 40, 10}}) {
        EXPECT_EQ(StatController::milestoneFor(c.run, c.days), c.milestone)
            << c.run << " " << c.days;
    }
}

// A player who opens the game on these days after installing, on the virtual clock: each
// milestone is reported once, on its first run, with the run number and the rounded days.
TEST(LaunchStatistics, EachMilestoneIsReportedOnceOnItsFirstRun) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "trivok-launches-XXXXXX").string();
    // mkdtemp writes the name it made into the string itself, so folder then holds the real path,
    // which the clean-up at the end needs.
    SharedObjectModel::setDataFolder(::mkdtemp(folder.data()));
    std::vector<StatController::Report> sent;
    StatController::sender = [&](const StatController::Report& r) { sent.push_back(r); };
    const std::int64_t installed = 1'767'225'600;
    // At 72 hours the fourth opening, run 3, reaches day 3 and is reported; 80 hours is still
    // milestone 3 and sends nothing. 125 hours round to 5 days on run 5, and 240 hours are 10 days
    // on run 7.
    for (const std::int64_t hours : {0, 1, 30, 72, 80, 125, 150, 240, 300}) {
        // The install time and the offsets are in seconds, the loop's clock in milliseconds, hence
        // the factor of 1000.
        VirtualLoop loop(1, (installed + hours * 3600) * 1000);
        Loop::installMain(&loop);
        SharedObjectModel::setSetting("uinfo", "install_time", installed);
        // A new controller for each opening, so the run number and the reports already sent carry
        // over through the stored settings and not through the object.
        StatController().tryToSend();
    }
    // The static sender refers to the local list, so it is cleared before the list goes out of
    // scope.
    StatController::sender = nullptr;
    // Fatal, because the loop below uses the indexes of sent to read the expected rows.
    ASSERT_EQ(sent.size(), 4u);
    const std::vector<std::tuple<int, int, std::int64_t>> expected{
        {1, 0, 0}, {3, 3, 3}, {5, 5, 5}, {10, 7, 10}};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(
            std::tie(sent[i].milestone, sent[i].runNumber, sent[i].reportedDays),
            std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i])))
            << i;
    }
    std::filesystem::remove_all(folder);
}

// A game left waiting for the person when the window closes: its models, its queue and the
// bridge all go with the run, and the bridge's worker has stopped.
TEST(RunEnd, ReleasesTheGameItLeftUnfinished) {
    // Held by pointer so that the run can be ended in the middle of the test and its remains
    // looked at.
    auto app = std::make_unique<AppDriver>();
    ASSERT_TRUE(app->startUp());
    EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, personAgainstComputer());
    auto main = std::dynamic_pointer_cast<MainGameModel>(DisplayRoot::instance()->gameModel());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(app->runUntil(
        [&] { return main->currentGameModel && main->currentGameModel->commandsManager; }, 60000));
    // Weak pointers watch the objects without keeping them alive. The bridge alone is held by a
    // shared pointer, because its worker has to be asked after the run is over.
    const std::weak_ptr<MainGameModel> mainGone = main;
    const std::weak_ptr<ModelGameXXBase> gameGone = main->currentGameModel;
    const std::weak_ptr<CommandsManager> commandsGone = main->currentGameModel->commandsManager;
    const std::shared_ptr<EnginesManager> bridge = main->currentGameModel->enginesManager;
    ASSERT_TRUE(bridge && bridge->workerRunning());
    // The test's own hold on the main model goes first; with it still in place the model would
    // outlive the run and the checks below would fail.
    main.reset();
    app.reset();
    EXPECT_FALSE(bridge->workerRunning());
    EXPECT_EQ(bridge.use_count(), 1) << "only this test still holds the bridge";
    EXPECT_TRUE(mainGone.expired());
    EXPECT_TRUE(gameGone.expired());
    EXPECT_TRUE(commandsGone.expired());
}

}  // namespace
}  // namespace trivok
