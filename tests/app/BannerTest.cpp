// The banner through the running program: with a unit id, the strip along the bottom and the
// screens keeping clear of it; without one, nothing is shown, reserved or retried.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/EnginesManager.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/ads/ADMobManager.hpp"
#include "framework/ads/BannerStrip.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/MainGameModel.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/display/Stage.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/gameViews/ViewGameXXBase.hpp"
#include "views/globalMap/ViewGlobalMap.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

// A later run: the very first screen of the very first run asks for no advert.
void notTheFirstRun() {
    SharedObjectModel::setSetting("gamesett", "is1stsess", false);
    SharedObjectModel::flushData("gamesett");
}

std::shared_ptr<MainGameView> rootView() {
    return std::dynamic_pointer_cast<MainGameView>(DisplayRoot::instance()->gameView());
}

std::shared_ptr<MainGameModel> mainModel() {
    return std::dynamic_pointer_cast<MainGameModel>(DisplayRoot::instance()->gameModel());
}

// Starts a game between two people here and waits for its screen.
bool startGame(AppDriver& app) {
    auto game = std::make_shared<GameSessionInfoVO>();
    game->gameIndex = GameSessionInfoVO::GAME_CHESS2;
    game->addPlayer(ChessCodes::COLOR_WHITE, false, true);
    game->addPlayer(ChessCodes::COLOR_BLACK, false, false);
    EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, game);
    for (int i = 0; i < 600; ++i) {
        if (rootView()->getIngameView() && mainModel()->currentGameModel) return true;
        app.advance(17);
        const auto bridge = SystemManager::instance()->controllerGet<EnginesManager>();
        if (bridge && bridge->pendingCount() > 0) app.loop.waitForPosted(50);
    }
    return false;
}

void goHome(AppDriver& app) {
    mainModel()->destroyCurrentLevelModel();
    app.advance(17);
}

NodePtr bannerStrip(AppDriver& app) {
    return app.display->stage()->childByName("bannerStrip");
}

TEST(Services, WithABannerIdTheStripMovesTheScreensReserve) {
    struct Shape {
        Size size;
        const char* name;
    };
    for (const Shape shape : {Shape{{1536, 2048}, "3x4"}, Shape{{1080, 2400}, "9x20"}}) {
        for (const std::string language : {"en", "ru"}) {
            SCOPED_TRACE(std::string(shape.name) + " " + language);
            AppDriver app(AppLaunch{.size = shape.size,
                                    .language = language,
                                    .bannerId = "desk-unit",
                                    .beforeStart = notTheFirstRun});
            ASSERT_TRUE(app.startUp());
            app.advance(2500);  // the first appearance settles
            const MobileConfigVO& config = *SystemManager::instance()->config();
            ASSERT_TRUE(ADMobManager::instance().isShown());
            const auto banner = ADMobManager::instance().getADBounds();
            ASSERT_TRUE(banner);
            EXPECT_EQ(banner->height, BannerStrip::HEIGHT);
            EXPECT_DOUBLE_EQ(banner->bottom(), config.fullHeight());
            ASSERT_NE(bannerStrip(app), nullptr);

            // The main screen keeps the strip's height free and lowers its menu by 40 units.
            const double h = config.fullHeight() - banner->height;
            const Rect panel = rootView()->globalMapView()->rcPanelMainPosition();
            EXPECT_NEAR(panel.y, (520.0 + 40) / 1660 * h, 1e-6);
            EXPECT_NEAR(panel.bottom(), 1390.0 / 1660 * h, 1e-6);
            app.screenshot(std::string("banner-main-") + shape.name + "-" + language);

            // The game screen's bottom panel sits on the strip, not under it.
            ASSERT_TRUE(startGame(app));
            app.advance(1000);
            const Rect bottom = rootView()->getIngameView()->pnlBottomPanel()->bounds(nullptr);
            EXPECT_NEAR(bottom.bottom(), banner->y * config.scale, 2.0);
            app.screenshot(std::string("banner-game-") + shape.name + "-" + language);
            goHome(app);
            EXPECT_EQ(bannerStrip(app)->parent(), app.display->stage())
                << "shown once, never hidden";
        }
    }
}

// Adverts are off as shipped: the screens reserve nothing, and however often the player switches
// screens, the program then sleeps: no frame, no timer.
TEST(Services, WithoutABannerScreenSwitchesAndALongIdleWakeNothing) {
    AppDriver app(AppLaunch{.beforeStart = notTheFirstRun});
    ASSERT_TRUE(app.startUp());
    app.advance(2500);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(startGame(app));
        goHome(app);
    }
    app.advance(3000);  // the last screen's own motion ends
    EXPECT_FALSE(ADMobManager::instance().hasPendingRetry());
    EXPECT_FALSE(ADMobManager::instance().isShown());
    EXPECT_EQ(bannerStrip(app), nullptr);
    const MobileConfigVO& config = *SystemManager::instance()->config();
    EXPECT_FALSE(config.isSessionAdvertisingEnabled);
    EXPECT_NEAR(rootView()->globalMapView()->rcPanelMainPosition().y,
                520.0 / 1660 * config.fullHeight(), 1e-6)
        << "no reserve, no shift";

    const std::uint64_t frames = app.loop.frameCount();
    const std::uint64_t timers = app.loop.timersFired();
    app.advance(30 * 60 * 1000);
    EXPECT_EQ(app.loop.frameCount(), frames);
    EXPECT_EQ(app.loop.timersFired(), timers);
}

}  // namespace
}  // namespace trivok
