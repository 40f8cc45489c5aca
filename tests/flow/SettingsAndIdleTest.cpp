/*
 * Checks that game settings survive a restart and that the idle mode decides when the screen may
 * sleep. Values go from the setters into SharedObjectModel, which works here in a temporary
 * folder, and come back through the getters once the open files are forgotten. A mode change also
 * travels through EVENTS to the idle controller, whose requests an observer of systemIdle collects
 * in `asked`. Time comes from a VirtualLoop, so ten minutes pass in one call. EVENTS, the palette
 * index and the native dialogs are process-wide, so what a test leaves there can reach the next
 * one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "flow/MobileScreenIdleController.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/utils/MobieUtils.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/GameSettingsController.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/input/SystemIdle.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class Settings : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the controller exists before the data folder is
    // set. That works because its getters read the store when called.
    Settings() {
        Loop::installMain(&loop);
        // mkdtemp overwrites the six X in place, so it needs a writable string that ends with
        // them.
        std::string pattern = (fs::temp_directory_path() / "trivok-settings-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        SharedObjectModel::setDataFolder(folder);
        systemIdle::setObserver([this](bool keep) { asked.push_back(keep); });
    }
    ~Settings() override {
        // The observer captures this fixture, so it has to go before the members do.
        systemIdle::setObserver({});
        fs::remove_all(folder);
    }
    // Forgets the open files, as a new run of the app does.
    void restartApp() const { SharedObjectModel::setDataFolder(folder); }

    VirtualLoop loop;
    fs::path folder;
    std::vector<bool> asked;  // true: keep awake
    std::shared_ptr<GameSettingsController> settings = std::make_shared<GameSettingsController>();
    // Identifies the test's listeners: listen takes it, and stopListenAll finds them by its
    // address.
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
};

TEST_F(Settings, AFreshInstallationHasTheDefaultsAndWritesPersist) {
    EXPECT_TRUE(settings->vibroPvP() && settings->soundsPvP());
    EXPECT_FALSE(settings->vibroSingle() || settings->soundsSingle());
    EXPECT_EQ(settings->inactiveState(), 0);
    EXPECT_EQ(settings->cellsColorIndex(), 0);
    EXPECT_EQ(settings->figuresSkinIndex(), 0);
    // The first call answers true and remembers being asked, so the next is false even within the
    // same run.
    EXPECT_TRUE(settings->isTheFirstEverSession());
    EXPECT_FALSE(settings->isTheFirstEverSession());

    settings->setSoundsSingle(true);
    settings->setFiguresSkinIndex(3);
    // restartApp drops what is only in memory, so the changes must be flushed before it.
    SharedObjectModel::flushData();
    restartApp();
    EXPECT_FALSE(settings->isTheFirstEverSession());
    EXPECT_TRUE(settings->soundsSingle());
    EXPECT_EQ(settings->figuresSkinIndex(), 3);

    // A damaged value reads as the default.
    SharedObjectModel::setSetting("gamesett", "figskin", 9);
    SharedObjectModel::setSetting("gamesett", "inactiveState", -3);
    EXPECT_EQ(settings->figuresSkinIndex(), 0);
    EXPECT_EQ(settings->inactiveState(), 0);
}

TEST_F(Settings, OnlyAChangedBoardColourIsAnnouncedButEveryIdleModeIs) {
    int colours = 0;
    std::vector<int> modes;
    EVENTS::instance().listen(EVENTS::ev_CELLS_COLORS_CHANGED, anchor, [&colours] { ++colours; });
    EVENTS::instance().listen(EVENTS::ev_IDLE_MODE_CHANGED, anchor,
                              [&modes](std::string_view, int& mode) { modes.push_back(mode); });
    // Of 0, 2, 2 and 7 only the first 2 counts: 0 is already the value, the second 2 changes
    // nothing and 7 is refused.
    settings->setCellsColorIndex(0);
    settings->setCellsColorIndex(2);
    settings->setCellsColorIndex(2);
    settings->setCellsColorIndex(7);  // no such colours
    settings->setInactiveState(1);
    settings->setInactiveState(1);
    EXPECT_EQ(colours, 1);
    EXPECT_EQ(settings->cellsColorIndex(), 2);
    EXPECT_EQ(GamePallete::curCellsColorsIndex, 2);
    SharedObjectModel::flushData();
    restartApp();
    // With the static cleared, only the constructor of `again` can bring back the stored 2.
    GamePallete::curCellsColorsIndex = 0;
    GameSettingsController again;
    EXPECT_EQ(GamePallete::curCellsColorsIndex, 2);
    EXPECT_THAT(modes, ElementsAre(1, 1));
    // The listeners write to locals of this test, so they must be gone before it returns.
    EVENTS::instance().stopListenAll(anchor.get());
}

class Idle : public Settings {
  protected:
    void enterGame() {
        std::shared_ptr<GameSessionInfoVO> session = std::make_shared<GameSessionInfoVO>();
        EVENTS::instance().dispatch(EVENTS::ev_GAME_MODE_CHANGE, session);
    }
    // A null session means no game. The pointer type is spelled out so that the event carries the
    // same argument type as in enterGame.
    void leaveGame() {
        EVENTS::instance().dispatch(EVENTS::ev_GAME_MODE_CHANGE,
                                    std::shared_ptr<GameSessionInfoVO>());
    }
    void tap() {
        Touch touch;
        EVENTS::instance().dispatch(EVENTS::ev_TAP_SCREEN, touch);
    }
    std::shared_ptr<MobileScreenIdleController> start() {
        return MobileScreenIdleController::create(settings, nullptr);
    }
};

TEST_F(Idle, ModeTwoKeepsTheScreenAwakeUntilSixHundredSecondsWithoutATouch) {
    SharedObjectModel::setSetting("gamesett", "inactiveState", 2);
    const auto idle = start();
    EXPECT_TRUE(asked.empty());  // outside a game the normal sleep stands
    enterGame();
    EXPECT_THAT(asked, ElementsAre(true));
    loop.advance(595'000);
    EXPECT_FALSE(idle->canSleep());
    loop.advance(5'000);  // the tick at 600 s
    EXPECT_TRUE(idle->canSleep());
    tap();
    // Entering asks for true, the 600 s limit for false, and the tap for true again.
    EXPECT_THAT(asked, ElementsAre(true, false, true));
    leaveGame();
    EXPECT_THAT(asked, ElementsAre(true, false, true, false));
    tap();  // outside a game a touch keeps nothing awake
    EXPECT_EQ(asked.size(), 4u);
}

TEST_F(Idle, ChangingTheModeDuringAGameActsAtOnce) {
    SharedObjectModel::setSetting("gamesett", "inactiveState", 1);
    const auto idle = start();
    enterGame();
    settings->setInactiveState(0);
    EXPECT_TRUE(idle->canSleep());
    loop.advance(200'000);
    // At 300 s the screen may sleep. Had the count begun at this change, only 100 s would have
    // passed by then, less than the 200 s that still keep it awake here.
    settings->setInactiveState(1);  // counts from the last touch, at 0 s
    EXPECT_FALSE(idle->canSleep());
    loop.advance(100'000);
    EXPECT_TRUE(idle->canSleep());
    EXPECT_THAT(asked, ElementsAre(true, false, true, false));
}

TEST_F(Idle, ModeZeroNeverKeepsAwakeAndTheBackgroundAlwaysSleeps) {
    const auto idle = start();
    enterGame();
    tap();
    loop.advance(70'000);
    EXPECT_TRUE(asked.empty());
    settings->setInactiveState(2);
    idle->onAppDeactivate();
    loop.advance(700'000);  // no tick acts in the background
    idle->onAppActivate();
    // Setting mode 2 gives the first true and going to the background the false. The return asks
    // for true although 700 s is over the limit.
    EXPECT_THAT(asked, ElementsAre(true, false, true));
    EXPECT_EQ(idle->currentIdleMode(), 2);
}

struct ScriptedDialogs final : NativeYesNoDialogs {
    std::string press;
    bool show(const std::string&, const std::string&, const std::string&, const std::string&,
              Callback<std::string> pressed) override {
        // Answers inside show itself, so the counters are final when showDialogYesNow returns.
        pressed(press);
        return true;
    }
};

TEST(MobieUtils, TheYesNoDialogCallsBackByLabelAndVibrationIsUnsupported) {
    int yes = 0, no = 0;
    auto anchor = std::make_shared<int>(0);
    const Callback<> onYes(anchor, [&yes] { ++yes; });
    const Callback<> onNo(anchor, [&no] { ++no; });
    EXPECT_FALSE(MobieUtils::vibrate(0.05));
    // With no native dialogs installed the call returns false and runs neither callback.
    EXPECT_FALSE(MobieUtils::showDialogYesNow("Quit", "Sure?", "Yes", "No", onYes, onNo));
    EXPECT_EQ(yes + no, 0);

    auto dialogs = std::make_shared<ScriptedDialogs>();
    MobieUtils::setNativeDialogs(dialogs);
    dialogs->press = "Yes";
    EXPECT_TRUE(MobieUtils::showDialogYesNow("Quit", "Sure?", "Yes", "No", onYes, onNo));
    dialogs->press = "No";
    // An empty callback for the pressed label is allowed: nothing runs, and `no` stays 0 until the
    // next call.
    EXPECT_TRUE(MobieUtils::showDialogYesNow("Quit", "Sure?", "Yes", "No", onYes, {}));
    EXPECT_TRUE(MobieUtils::showDialogYesNow("Quit", "Sure?", "Yes", "No", onYes, onNo));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
    MobieUtils::setNativeDialogs(nullptr);
}

}  // namespace
}  // namespace trivok
