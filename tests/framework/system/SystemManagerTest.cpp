/*
 * Runs the startup sequence of the system manager on a virtual clock and checks its progress, its
 * single completion and the way a stored save reaches the game model. The manager reports each
 * percentage through a progress handler and calls the same handler without a percentage when it is
 * the application's turn. That step either reports its own progress through a callback or counts
 * as done at once. A last test covers the registry that keeps one object per class, on a manager
 * of its own.
 */
#include "framework/system/SystemManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/startup/SystemManagerListener.hpp"
#include "framework/ads/ADMobManager.hpp"
#include "framework/mobile/Mobile.hpp"
#include "framework/mobile/net/NetworkCheckerService.hpp"
#include "framework/mobile/net/ServerConfigManager.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "model/net/MyServerManager.hpp"
#include "platform/display/Display.hpp"
#include "support/RecordingHttpClient.hpp"

namespace trivok {
namespace {

// The system manager on its own: the configuration, a window off screen, a data folder, the
// virtual clock; the application's step is the test's.
class SystemManagerTest : public ::testing::Test {
  protected:
    SystemManagerTest() {
        // The final 0 keeps a driver already chosen in the environment. SDL reads the variable
        // when video starts, so it must be set before the display is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Loop::installMain(&loop);
        folder =
            std::filesystem::temp_directory_path() / ("trivok-sm-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        SharedObjectModel::setDataFolder(folder);
        GConfig::onAppStarted();
        config = GConfig::config;
        display = Display::create({.size = Size{620, 830}, .vsync = false});
        display->setDrawOnFrames(false);
    }
    ~SystemManagerTest() override {
        // These singletons outlive the fixture; unless reset, a later test would find a startup
        // that is already over.
        SystemManager::resetInstance();
        ServerConfigManager::resetInstance();
        NetworkCheckerService::resetInstance();
        ADMobManager::instance().reset();
        display.reset();
        std::filesystem::remove_all(folder);
    }

    // Starts the manager; the application's step reports through `customStep` when it is set.
    void start(bool reportsOwnProgress) {
        manager = SystemManager::instance();
        manager->init(config, display.get(), Callback<>(owner, [this] { ++completions; }),
                      SystemManager::ProgressHandler(
                          owner, [this, reportsOwnProgress](StartupReport& report) {
                              // A report with a percentage is only recorded. One without it is the
                              // application's turn: the handler keeps the callback for the test to
                              // call and says through customStart whether progress will come that
                              // way.
                              if (report.progress) {
                                  percents.push_back(*report.progress);
                                  return;
                              }
                              customStep = report.customProgressCallback;
                              report.customStart = reportsOwnProgress;
                          }));
    }

    VirtualLoop loop;
    std::filesystem::path folder;
    std::shared_ptr<MobileConfigVO> config;
    DisplayPtr display;
    std::shared_ptr<SystemManager> manager;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<int> percents;
    int completions = 0;
    // Stays empty until startup reaches the application's step, so it also shows how far startup
    // has got.
    Callback<double> customStep;
};

TEST_F(SystemManagerTest, StepsAddUpTheirWeightsAndCompleteOnce) {
    fakes::RecordingHttpClient http;
    start(true);
    loop.advance(100);
    // Configuration, assets (none to load here), languages, modules, player.
    EXPECT_EQ(percents, (std::vector<int>{6, 41, 44, 58, 79}));
    ASSERT_FALSE(customStep.empty());
    // The first steps are worth 115 of 145, which is 79.3 and shown as 79. The other 30 belong to
    // the application's step, so nothing may complete yet.
    EXPECT_EQ(completions, 0);

    customStep(0.5);
    EXPECT_EQ(percents.back(), 89);  // floor((115 + 15) / 145 * 100)
    // The argument is the share done so far, not an increment: 1 after 0.5 gives 115 + 30 of 145,
    // which is exactly 100.
    customStep(1);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(manager->startupOver());

    // After completion a report changes nothing and completes nothing again.
    const std::size_t reports = percents.size();
    // Late reports can come by either way, the callback or updateProgress(), and both must be
    // ignored.
    customStep(1);
    manager->updateProgress({{"asset", 1}});
    EXPECT_EQ(percents.size(), reports);
    EXPECT_EQ(completions, 1);
    // With the configuration as onAppStarted() leaves it, the whole startup gets by without a
    // request.
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(SystemManagerTest, AnApplicationWithoutItsOwnStepCompletesAtOnce) {
    start(false);
    loop.advance(100);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(completions, 1);
}

TEST_F(SystemManagerTest, UnknownStepNamesAreSkippedAndTheRestCounts) {
    start(true);
    loop.advance(100);
    // The unknown name must not stop the known one in the same call: half of the custom step gives
    // 130 of 145, so 89 as before.
    manager->updateProgress({{"nonsense", 1}, {"custom", 0.5}});
    EXPECT_EQ(percents.back(), 89);
}

TEST_F(SystemManagerTest, NoBannerIdSwitchesAdvertsOffForTheRun) {
    start(true);
    loop.advance(100);
    EXPECT_EQ(GConfig::getADBannerID(), "-");
    EXPECT_FALSE(config->isSessionAdvertisingEnabled);
    EXPECT_FALSE(ADMobManager::instance().isReady());
    // Repeated calls must neither show a banner nor leave a retry waiting.
    for (int i = 0; i < 20; ++i)
        ADMobManager::instance().showIfNotShownYet();
    EXPECT_FALSE(ADMobManager::instance().isShown());
    EXPECT_FALSE(ADMobManager::instance().hasPendingRetry()) << "adverts off: nothing to retry";
}

TEST_F(SystemManagerTest, TheSavedProfileReachesTheModelAfterItIsMade) {
    // The real server and listener are needed here, since the stored save reaches the model
    // through them.
    config->gameServerClass = [](std::shared_ptr<MobileConfigVO> c) {
        return std::make_shared<MyServerManager>(std::move(c));
    };
    config->systemManagerListenerClass = [] { return std::make_shared<SystemManagerListener>(); };
    // A save from an earlier run.
    SharedObjectModel::setSetting("offline/no", "saveName", "no");
    // Written before init(), because startup itself picks the save up.
    SharedObjectModel::setSetting(
        "offline/no", "user",
        {{"userRating", 1215}, {"userLevel", 3}, {"userHints", 2}, {"energy", 4}});
    auto model = std::make_shared<BaseGameModel>(config);
    manager = SystemManager::instance();
    manager->init(config, display.get(), Callback<>(owner, [this] { ++completions; }),
                  SystemManager::ProgressHandler(owner, [&](StartupReport& report) {
                      if (!report.progress) {
                          // The application's step makes the model, before the save is copied.
                          EXPECT_EQ(model->userRating(), 0);
                          manager->setGameModel(model);
                      }
                  }));
    loop.advance(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(model->userRating(), 1215);
    // The first rating a model receives is shown without easing, so both values agree.
    EXPECT_EQ(model->display_userRating, 1215);
    EXPECT_EQ(model->userLevel, 3);
    EXPECT_EQ(model->energy, 4);

    // A later authorisation (a social network restored, say) reaches the model again and leaves
    // the finished progress alone.
    SharedObjectModel::getSharedObjectData("offline/no")["user"]["userRating"] = 1300;
    manager->mobile()->authorize();
    EXPECT_EQ(model->userRating(), 1300);
    EXPECT_EQ(completions, 1);

    // A later save update reaches the model the same way, without touching the progress.
    model->setUserRating(1230);
    // The static cast is unchecked and holds only because the gameServerClass factory above makes
    // this very type.
    std::static_pointer_cast<MyServerManager>(manager->server())->saveGameModelData(*model);
    EXPECT_EQ(SharedObjectModel::getSetting("offline/no", "user")["userRating"], 1230);
    EXPECT_EQ(completions, 1);

    // A profile damaged into another kind does not swallow the next rating.
    for (const nlohmann::json& damaged : {nlohmann::json("soon"), nlohmann::json::array({1})}) {
        // Indexing a text or an array by a key throws in nlohmann::json, so saving has to put an
        // object in place of the damaged value before it writes 1230.
        SharedObjectModel::getSharedObjectData("offline/no")["user"] = damaged;
        std::static_pointer_cast<MyServerManager>(manager->server())->saveGameModelData(*model);
        EXPECT_EQ(SharedObjectModel::getSetting("offline/no", "user")["userRating"], 1230);
    }
}

TEST(SystemManagerRegistry, KeepsTheFirstObjectOfEachClass) {
    struct Settings {
        int id = 0;
    };
    struct Other {};
    SystemManager registry;
    EXPECT_EQ(registry.controllerGet<Settings>(), nullptr);
    // Without an argument the call creates the object if the class has none yet.
    const auto made = registry.controllerRegister<Settings>();  // get-or-create
    ASSERT_NE(made, nullptr);
    const auto second = std::make_shared<Settings>(Settings{2});
    // The return value is the object that is kept, not the one passed in, so a caller must go on
    // with what it gets back. Comparing shared pointers compares identity, not content.
    EXPECT_EQ(registry.controllerRegister(second), made);  // the first one stays
    EXPECT_EQ(registry.controllerGet<Settings>(), made);
    EXPECT_EQ(registry.controllerGet<Other>(), nullptr);
    registry.controllerUnregister<Settings>();
    EXPECT_EQ(registry.controllerGet<Settings>(), nullptr);
    // Once the class is unregistered its place is free, and the second object is taken.
    EXPECT_EQ(registry.controllerRegister(second), second);
}

}  // namespace
}  // namespace trivok
