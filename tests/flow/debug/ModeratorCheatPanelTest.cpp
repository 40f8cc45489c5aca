/*
 * Drives the developer panel inside a whole running app, mostly by pressing and releasing at the
 * place where a button is drawn. A test calls start() first, then usually playAGame(), which
 * offers a fake game to the panel through the static `currentGame`. Effects are read from the log
 * lines, the panel's last message, the clipboard, the stored settings and the counters of the fake
 * game. The fixture's destructor resets the panel's and the engine's static values before it
 * closes the app. The last test launches the app without the dev flag and expects neither panel
 * nor log.
 */
#include "flow/debug/ModeratorCheatPanel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "bridge/EnginesManager.hpp"
#include "flow/debug/CheatGame.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/debug/DebugAlert.hpp"
#include "framework/debug/DialogEnterValue.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/utils/MobieUtils.hpp"
#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Log.hpp"
#include "platform/input/DeviceScreen.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextInput.hpp"
#include "support/AppDriver.hpp"
#include "support/GameFlowFakes.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;

// A game of chess for two on the bridge's mirror alone, as the game flow would hold it.
class FakeGame final : public CheatGame {
  public:
    // The game type is set before the session that is to be played under it. The callbacks are
    // empty because the tests read the bridge directly afterwards.
    FakeGame() {
        bridge = EnginesManager::create({.useWorker = false});
        bridge->initGameType(model, EnginesManager::CHESS2, Callback<>::unowned([] {}));
        bridge->initGameSession(Callback<>::unowned([] {}));
    }
    [[nodiscard]] std::shared_ptr<EnginesManager> engines() const override { return bridge; }
    CommandQueue& commands() override { return queue; }
    [[nodiscard]] std::vector<std::shared_ptr<PlayerSeat>> seats() const override { return seated; }
    // Only notes the pause: no turn follows, so the position stays as the panel left it.
    void queueNextPlayer(int pauseBeforeMs) override { nextPlayerPauses.push_back(pauseBeforeMs); }

    std::shared_ptr<testing::FakeGameModel> model = std::make_shared<testing::FakeGameModel>();
    std::shared_ptr<EnginesManager> bridge;
    testing::FakeCommandQueue queue;
    std::vector<std::shared_ptr<PlayerSeat>> seated;
    std::vector<int> nextPlayerPauses;
};

// Writes the log's lines into a list for the length of a test.
class LogLines {
  public:
    // The sink captures this object, so the destructor has to replace it; otherwise later log
    // calls would write to a dead list.
    LogLines() {
        Log::setDebugOutput([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() {
        Log::setDebugOutput([](std::string_view line) {
            // A string_view need not end in a zero byte, so the length is passed along, as the int
            // that printf expects.
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
    }
    // The message of every line holding `text`, without the tag and the time.
    [[nodiscard]] std::vector<std::string> matching(std::string_view text) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            // The mark is two bytes in UTF-8 and the space a third, hence the + 3 below. Every
            // line looked up here must contain the mark.
            const auto body = line.find("\u00bb ");
            if (line.find(text) != std::string::npos) found.push_back(line.substr(body + 3));
        }
        return found;
    }
    std::vector<std::string> lines;
};

class DevPanel : public ::testing::Test {
  protected:
    // Call it before anything that uses `app` or `panel`, since both are empty until then. The
    // assertions leave only this helper, not the test that called it.
    void start(const std::string& language = "en") {
        app = std::make_unique<AppDriver>(
            fakes::AppLaunch{.size = {720, 1280}, .language = language, .dev = true});
        ASSERT_TRUE(app->startUp());
        panel = ModeratorCheatPanel::getInstance();
        ASSERT_TRUE(panel->root());
    }
    ~DevPanel() override {
        // The function stored here owns the fake game, so clearing it also lets the game go. Left
        // in place, it would offer an old game to the next test.
        ModeratorCheatPanel::currentGame = nullptr;
        EnginesManager::DBG_DEPTH = 0;
        app.reset();
    }

    void tap(const NodePtr& node) {
        ASSERT_TRUE(node);
        // Bounds are taken relative to the stage, the space in which touches are given. A box at x
        // 100 with a width of 40 is pressed at 120.
        const Rect box = node->bounds(app->display->stage().get());
        const Point centre{box.x + box.width / 2, box.y + box.height / 2};
        app->display->touches().press(1, centre);
        app->display->touches().release(1, centre);
        app->advance(1);  // the action runs on the loop's next turn
    }
    void press(const std::string& label) {
        // A second tap on the square would fold the column again, so it is tapped only when
        // folded.
        if (!panel->columnOpen()) tap(panel->square());
        tap(panel->button(label));
    }
    // Replaces the bridge's position with these moves, played from the start; an empty string
    // leaves the start position. The panel gets a function rather than the game, and the capture
    // keeps the game alive until the destructor clears it.
    void playAGame(const std::shared_ptr<FakeGame>& game, const std::string& moves) {
        game->bridge->applyPosition(Callback<>::unowned([] {}), moves);
        ModeratorCheatPanel::currentGame = [game] { return game; };
    }

    // Declared before `app`, so it catches the lines of the start and outlives the app.
    LogLines log;
    std::unique_ptr<AppDriver> app;
    std::shared_ptr<ModeratorCheatPanel> panel;
};

class DevPanelScreens : public DevPanel, public ::testing::WithParamInterface<std::string> {};

// The first screen with the panel folded, then open, for a person to look at.
TEST_P(DevPanelScreens, FoldedAndOpenOverTheFirstScreen) {
    start(GetParam());
    app->advance(1000);
    EXPECT_FALSE(panel->columnOpen());
    EXPECT_EQ(panel->squareText(), "O");
    app->screenshot("devpanel-folded-" + GetParam());
    tap(panel->square());
    EXPECT_TRUE(panel->columnOpen());
    EXPECT_EQ(panel->squareText(), "-");
    app->advance(1000);
    app->screenshot("devpanel-open-" + GetParam());
    const Bitmap picture = app->picture();
    // The square is black at the top right corner, the buttons are black under it.
    const Rgba corner = picture.pixel(picture.width() - 3, 3);
    // The sum of three channels could reach 765; a limit of 60 leaves room for slight blending at
    // the edge.
    EXPECT_LT(corner.r + corner.g + corner.b, 60);
}

// The language is also part of the screenshot names, so one run does not overwrite the other's
// pictures.
INSTANTIATE_TEST_SUITE_P(Languages, DevPanelScreens, ::testing::Values("en", "ru"));

TEST_F(DevPanel, DepthToggleStepsThroughTheDepths) {
    start();
    EXPECT_FALSE(panel->button("-"));  // the gaps make no buttons
    std::vector<std::string> shown;
    // Six presses go once round the cycle and one step further. From 0 the depth jumps to 3, rises
    // to 6 and falls back to 0; 1 and 2 are never offered.
    for (int i = 0; i < 6; ++i) {
        press("depth.Toggle");
        shown.push_back(panel->lastMessage());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"depth = 3", "depth = 4", "depth = 5", "depth = 6",
                                               "depth = 0", "depth = 3"}));
    EXPECT_EQ(EnginesManager::DBG_DEPTH, 3);
    EXPECT_EQ(log.matching("toggleDepths").back(), "~~CHEAT~~ :: toggleDepths 3");
}

TEST_F(DevPanel, OpeningLineOfTheGame) {
    start();
    const auto game = std::make_shared<FakeGame>();
    playAGame(game, "52-36;12-28");
    press("opening.gener");
    EXPECT_EQ(log.matching("MOVES").back(), "~~CHEAT~~ :: MOVES:\n052036012028");
    // Each square is padded to three digits and the separators go, so 52-36 becomes 052036. Of
    // 8-0-128 only the two squares remain, as 008000.
    EXPECT_EQ(ModeratorCheatPanel::openingLine("52-36;0-0;8-0-128"), "052036000000008000");
    EXPECT_EQ(ModeratorCheatPanel::openingLine(""), "");
}

TEST_F(DevPanel, CopyAndPasteAPosition) {
    start();
    const auto game = std::make_shared<FakeGame>();
    playAGame(game, "52-36;12-28");
    int redraws = 0;
    const auto counter = std::make_shared<int>(0);
    EVENTS::instance().listen(EVENTS::ev_FIELD_REDRAW, counter, [&redraws] { ++redraws; });

    press("pos.Copy");
    EXPECT_EQ(device::clipboardText(), "52-36;12-28");
    device::setClipboardText(" 52-36;12-28;51-35\n");  // as copied from a terminal
    press("pos.Paste");
    EXPECT_EQ(game->bridge->engine()->getMovesListString(), "52-36;12-28;51-35");
    // A paste drops the commands of the old position once, then asks for the next player after 500
    // ms and has the board redrawn.
    EXPECT_EQ(game->queue.clears, 1);
    EXPECT_EQ(game->nextPlayerPauses, std::vector<int>{500});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(log.matching("pastePos").back(), "~~CHEAT~~ :: pastePos 52-36;12-28;51-35");
}

// What is not a whole game of these rules never reaches the engines.
TEST_F(DevPanel, PasteRefusesWhatIsNotAPlayableGame) {
    start();
    const auto game = std::make_shared<FakeGame>();
    playAGame(game, "52-36");
    // The list mixes bad text with bad chess. After 52-36 the square 52 is empty, so 52-20 cannot
    // follow, and 12-28 alone would let black open the game. One bad move refuses the whole text,
    // even when the moves before it are fine.
    for (const std::string text : {"", " \n", "hello", "52-36;12-28;52-20", "52-36;;12-28",
                                   "52-36x", "99-100", "12-28", "52-36;12-28;60-60"}) {
        device::setClipboardText(text);
        press("pos.Paste");
        // The earlier position and the queue must be untouched, which shows that the text is
        // checked before anything is cleared.
        EXPECT_EQ(game->bridge->engine()->getMovesListString(), "52-36") << text;
        EXPECT_EQ(game->queue.clears, 0) << text;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(panel->lastMessage().rfind("Not a position", 0), 0u) << text;
    }
    EXPECT_TRUE(log.matching("~~CHEAT~~ :: pastePos").empty());
}

TEST_F(DevPanel, GameButtonsWithNoGameSaySo) {
    start();
    for (const std::string label :
         {"pos.Copy", "pos.Paste", "depths.Calc", "field.trace", "opening.gener"}) {
        press(label);
        EXPECT_EQ(panel->lastMessage(), "No game") << label;
    }
    EXPECT_EQ(log.matching(":: No game").size(), 5u);
    // Each of the five presses logs an error, and the square counts them.
    EXPECT_EQ(panel->squareState(), ModeratorCheatPanelBase::ERRORS);
    EXPECT_EQ(panel->squareText(), "5");
}

TEST_F(DevPanel, DepthSamplesOfTheFirstComputerSeat) {
    start();
    const auto game = std::make_shared<FakeGame>();
    playAGame(game, "");
    press("depths.Calc");
    EXPECT_EQ(log.matching("traceDepths").back(), "~~CHEAT~~ :: traceDepths");
    // Without a computer seat the list is empty, but the button still answers.
    EXPECT_EQ(panel->lastMessage(), "depths: ");

    game->seated.push_back(std::make_shared<testing::FakeSeat>(1.0, -1));
    press("depths.Calc");
    const std::string traced = log.matching("traceDepths").back();
    // Nineteen commas, as between twenty values.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), ','), 19) << traced;
}

TEST_F(DevPanel, RatingButtonsNeverGoBelowZero) {
    start();
    const auto model = SystemManager::instance()->gameModel();
    // 50 is less than the step of 100, so a plain subtraction would give -50.
    model->setUserRating(50);
    press("rating.-100");
    EXPECT_EQ(model->userRating(), 0);
    model->setUserRating(1500);
    press("rating.+100");
    EXPECT_EQ(model->userRating(), 1600);
}

TEST_F(DevPanel, TheSquareCountsErrorsAndFatalErrors) {
    start();
    for (int i = 0; i < 3; ++i)
        Log::error("an error");
    EXPECT_EQ(panel->squareState(), ModeratorCheatPanelBase::ERRORS);
    EXPECT_EQ(panel->squareText(), "3");
    panel->fold();  // a number stays when the column opens or closes
    EXPECT_EQ(panel->squareText(), "3");
    Log::fatal("a fatal error");
    // A fatal error takes the square over and brings its own count, so the display goes from 3 to
    // 1.
    EXPECT_EQ(panel->squareState(), ModeratorCheatPanelBase::FATAL);
    EXPECT_EQ(panel->squareText(), "1");
    for (int i = 0; i < 100; ++i)
        Log::fatal("more");
    // 101 fatal errors have been logged by now; the display stops at 99.
    EXPECT_EQ(panel->squareText(), "99");
}

// The shield goes up with the press, before it is known whether a tap will follow. After a tap it
// is still there at 400 ms and gone at 600 ms, so the touch cannot reach the game beneath.
TEST_F(DevPanel, AButtonShieldsTheGameUntilShortlyAfterTheTap) {
    start();
    tap(panel->square());
    const auto button = panel->button("field.constMode");
    const Rect box = button->bounds(app->display->stage().get());
    const Point centre{box.x + box.width / 2, box.y + box.height / 2};
    app->display->touches().press(1, centre);
    EXPECT_TRUE(panel->shieldShown());
    app->display->touches().release(1, centre);
    app->advance(400);
    EXPECT_TRUE(panel->shieldShown());
    // The button's action has already run while the shield is still up.
    EXPECT_TRUE(ModeratorCheatPanel::DEBUG_CONSTRUCTOR_SELECTCELLS);
    app->advance(200);
    EXPECT_FALSE(panel->shieldShown());
    press("field.constMode");
    EXPECT_FALSE(ModeratorCheatPanel::DEBUG_CONSTRUCTOR_SELECTCELLS);

    // A touch that never ends in a tap lifts the shield after 2000 ms.
    app->display->touches().press(2, centre);
    // The finger lifts far from the button, so this is no tap and only the longer limit applies.
    // The shield of the tap before would have gone by 600 ms, so its timer must not lift this one.
    app->display->touches().release(2, {1, 1200});
    app->advance(1900);
    EXPECT_TRUE(panel->shieldShown());
    app->advance(200);
    EXPECT_FALSE(panel->shieldShown());
}

TEST_F(DevPanel, TheColumnRemembersBeingOpen) {
    start();
    tap(panel->square());
    // Written at once: a fresh read of the folder finds it.
    SharedObjectModel::setDataFolder(SharedObjectModel::dataFolder());
    EXPECT_EQ(SharedObjectModel::getInteger("debug", "openedmenu"), 1);

    // The old app goes first, then the panel singleton, so that the next launch builds a new
    // panel. The fixture's `panel` still points to the old one, which is why the checks below call
    // getInstance.
    app.reset();
    ModeratorCheatPanel::resetInstance();
    app = std::make_unique<AppDriver>(
        fakes::AppLaunch{.size = {720, 1280}, .dev = true, .beforeStart = [] {
                             // Stored before the app starts, because the panel looks at the flag
                             // when it is built.
                             SharedObjectModel::setSetting("debug", "openedmenu", 1);
                         }});
    ASSERT_TRUE(app->startUp());
    EXPECT_TRUE(ModeratorCheatPanel::getInstance()->columnOpen());
    EXPECT_EQ(ModeratorCheatPanel::getInstance()->squareText(), "-");
}

TEST_F(DevPanel, TheValueBoxEditsTheStoredTextAndStoresItOnOk) {
    start();
    app->advance(1000);
    SharedObjectModel::setSetting("debug", "depthValue", "42");
    // Puts 42 on disk, so that the later fresh read can tell a stored value from a written one.
    SharedObjectModel::flushData("debug");
    const auto& stage = app->display->stage();
    int oks = 0, cancels = 0;
    // Opens the box for one key of the "debug" store. The unowned callbacks refer to the counters
    // of this test, so the box must not be used after it ends.
    const auto open = [&](const std::string& key) {
        auto dialog = panel->getDialogEnterValue("Depth for the next move", key,
                                                 Callback<>::unowned([&oks] { ++oks; }),
                                                 Callback<>::unowned([&cancels] { ++cancels; }),
                                                 stage->stageWidth(), stage->stageHeight());
        stage->addChild(dialog);
        return dialog;
    };
    const auto dialog = open("depthValue");
    // The box measures 300 by 150 and is centred: on a stage 720 wide, x would be 210.
    EXPECT_EQ(dialog->x(), (stage->stageWidth() - 300) / 2);
    EXPECT_EQ(dialog->y(), (stage->stageHeight() - 150) / 2);
    EXPECT_EQ(dialog->input()->text(), "42");

    tap(dialog->input());
    ASSERT_TRUE(dialog->input()->focused());
    // The second character takes two bytes in UTF-8. The text becomes 42, 7 and that letter, and
    // one Backspace must remove the whole letter to leave 427.
    for (const char* typed : {"7", "Ж"})
        dialog->input()->onTextInput(typed);
    app->screenshot("devpanel-value-dialog");
    dialog->input()->onEditKey(EditKey::Backspace);
    tap(dialog->okButton());
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(dialog->input()->focused());
    EXPECT_EQ(SharedObjectModel::getText("debug", "depthValue"), "427");
    // Stored, not written: a fresh read of the folder still finds the old text.
    SharedObjectModel::setDataFolder(SharedObjectModel::dataFolder());
    EXPECT_EQ(SharedObjectModel::getText("debug", "depthValue"), "42");
    dialog->removeFromParent();

    const auto unset = open("neverSet");
    // A key without a value shows 0, but showing it stores nothing: after Cancel the key is still
    // absent.
    EXPECT_EQ(unset->input()->text(), "0");
    unset->input()->onTextInput("5");
    tap(unset->cancelButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(SharedObjectModel::hasData("debug", "neverSet"));
}

// Stands in for the dialog manager's modal; it can also fail as a device's dialog might.
class FakeNativeDialogs final : public NativeYesNoDialogs {
  public:
    // Keeps the four texts in the order of the parameters and never reports a press, so the alert
    // is left unanswered.
    bool show(const std::string& title, const std::string& message, const std::string& yesLabel,
              const std::string& noLabel, Callback<std::string> /*pressed*/) override {
        // Throws before recording, so a failed call leaves no entry in `shown`.
        if (fail) throw std::runtime_error("no dialog now");
        shown.push_back({title, message, yesLabel, noLabel});
        return true;
    }
    bool fail = false;
    std::vector<std::vector<std::string>> shown;
};

TEST_F(DevPanel, AirAlertUsesTheNativeDialogOrItsOwnAndNeverFails) {
    start();
    app->advance(1000);
    const auto& stage = app->display->stage();
    // Looks for the panel's own alert by node name anywhere under the stage, which tells it from
    // the native route.
    const auto alertShown = [&stage] {
        return SpritesUtil::getDescendantByName(stage.get(), "DebugAlert") != nullptr;
    };
    // The window's own message box, which the main view installs.
    panel->airAlert("Sent from the panel through the window's yes/no dialog.");
    app->advance(1000);
    app->screenshot("devpanel-alert-native");
    EXPECT_FALSE(alertShown());

    // With none installed, the panel's own.
    MobieUtils::setNativeDialogs(nullptr);
    panel->airAlert("The worker did not answer in 30 s; the move was taken from the book.");
    ASSERT_TRUE(alertShown());
    app->screenshot("devpanel-alert");
    // The alert is on top and takes every touch: the game beneath hears none.
    const auto alert =
        std::dynamic_pointer_cast<DebugAlert>(stage->childAt(stage->numChildren() - 1));
    ASSERT_TRUE(alert);
    // This point is low on the screen, away from the box, yet the hit must still be a node of the
    // alert.
    const NodePtr hit = stage->hitTest({10, 1200});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(alert->contains(*hit));
    tap(alert->okButton());
    EXPECT_FALSE(alertShown());

    const auto native = std::make_shared<FakeNativeDialogs>();
    MobieUtils::setNativeDialogs(native);
    // airAlert takes the message first and the title second, while show takes the title first.
    // Without a title it uses "error", and the empty last label means there is no second button.
    panel->airAlert("lost", "Net");
    panel->airAlert("default title");
    native->fail = true;
    // The exception must not leave airAlert. The checks below also show that its own alert does
    // not step in when the native one throws.
    panel->airAlert("thrown away");
    MobieUtils::setNativeDialogs(nullptr);
    EXPECT_FALSE(alertShown());
    EXPECT_EQ(native->shown, (std::vector<std::vector<std::string>>{
                                 {"Net", "lost", "ok", ""}, {"error", "default title", "ok", ""}}));
}

// A release build is silent and shows no panel.
TEST(ReleaseBuild, WritesNoLogLineAndOpensNoPanel) {
    // Outlives the app in the inner block, so lines written while the app shuts down are caught
    // too.
    LogLines log;
    {
        AppDriver app({.size = {720, 1280}, .dev = false});
        ASSERT_TRUE(app.startUp());
        app.advance(5000);
        EXPECT_FALSE(
            SpritesUtil::getDescendantByName(app.display->stage().get(), "ModeratorCheatPanel"));
        // getInstance makes a panel object even here, but without a root nothing is on the stage.
        EXPECT_FALSE(ModeratorCheatPanel::getInstance()->root());
        // With both hooks empty, the log has nothing of the panel to call.
        EXPECT_FALSE(Log::onTrace);
        EXPECT_FALSE(Log::priorityCounterCallback);
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{});
    // The instance asked for above is static, so it is dropped for the tests that follow.
    ModeratorCheatPanel::resetInstance();
}

}  // namespace
}  // namespace trivok
