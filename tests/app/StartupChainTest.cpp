#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/preloader/PreloaderView.hpp"
#include "app/startup/ApplicationMainMobile.hpp"
#include "app/startup/PrePreloaderMobile.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/mobile/Mobile.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mvc/BaseGameController.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/device/Locale.hpp"
#include "support/AppDriver.hpp"
#include "support/RecordingHttpClient.hpp"
#include "views/MainGameView.hpp"
#include "views/gui/Toster.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

// What covers the window at one moment of start-up.
struct Moment {
    bool splash = false;
    bool root = false;
    bool loadingView = false;
    double barTarget = 0;
    double barShown = 0;
    bool mainView = false;
};

Moment look(const AppDriver& app) {
    Moment m;
    m.splash = app.first->splash() != nullptr;
    const auto root = DisplayRoot::instance();
    m.root = root != nullptr;
    if (const auto& main = app.first->app(); main && main->preloaderView()) {
        m.loadingView = main->preloaderView()->parentNode() != nullptr;
        m.barTarget = main->preloaderView()->progressValue();
        m.barShown = main->preloaderView()->progressDisplayed();
    }
    m.mainView = root && root->gameView();
    return m;
}

TEST(StartupChain, RunsInOrderOnTheVirtualClock) {
    fakes::RecordingHttpClient http;
    AppDriver app;
    // The controller is made after the main view: it may listen to what the view shows.
    bool viewBeforeController = false;
    bool hooked = false;
    // Wraps the application's own binding once the main object has bound its classes.
    const auto hookController = [&] {
        if (hooked || !app.first->app()) return;
        hooked = true;
        auto bound = GConfig::config->mvcContorllerClass;
        GConfig::config->mvcContorllerClass = [&, bound](std::shared_ptr<BaseGameModel> model) {
            viewBeforeController = DisplayRoot::instance()->gameView() != nullptr;
            return bound ? bound(std::move(model))
                         : std::make_shared<BaseGameController>(std::move(model));
        };
    };
    std::vector<Moment> moments;
    // One millisecond at a time, so every step of the chain is seen.
    for (int ms = 0; ms < 3000 && !look(app).mainView; ++ms) {
        hookController();
        moments.push_back(look(app));
        app.advance(1);
    }
    const Moment last = look(app);
    ASSERT_TRUE(last.mainView);

    // The display root appears 100 ms after the first frame and 1000 ms more.
    int rootAt = -1;
    for (int i = 0; i < int(moments.size()); ++i) {
        if (moments[i].root) {
            rootAt = i;
            break;
        }
    }
    EXPECT_GE(rootAt, 1100);
    EXPECT_LE(rootAt, 1100 + 17);

    // Something always covers the window: the splash goes only once the loading view is there.
    std::vector<double> targets;
    for (const Moment& m : moments) {
        EXPECT_TRUE(m.splash || m.loadingView);
        if (m.loadingView && (targets.empty() || targets.back() != m.barTarget)) {
            targets.push_back(m.barTarget);
        }
    }
    // The bar follows the weighted steps to 100 and never goes back; the main view comes only
    // after the bar has shown 100.
    ASSERT_FALSE(targets.empty());
    for (std::size_t i = 1; i < targets.size(); ++i)
        EXPECT_GT(targets[i], targets[i - 1]);
    // Each step's mark, or, while the assets load, a share of their 50 of 145.
    for (double t : targets) {
        EXPECT_TRUE(t == 0 || (t >= 6 && t <= 41) || t == 44 || t == 58 || t == 79 || t == 100)
            << t;
    }
    // The modules step holds the bar for the 20 ms before the player step.
    EXPECT_NE(std::find(targets.begin(), targets.end(), 58), targets.end());
    EXPECT_EQ(targets.back(), 100);
    EXPECT_EQ(moments.back().barShown, 100);

    // Completion comes once: one main view, the loading view gone, the controller made after it.
    const auto root = DisplayRoot::instance();
    EXPECT_NE(root->gameController(), nullptr);
    EXPECT_TRUE(viewBeforeController);
    EXPECT_EQ(app.first->app()->preloaderView(), nullptr);
    app.advance(2000);
    int views = 0;
    for (const auto& child : root->children())
        views += std::dynamic_pointer_cast<MainGameView>(child) ? 1 : 0;
    EXPECT_EQ(views, 1);
    EXPECT_TRUE(http.requests.empty()) << http.requests.front().url;
}

struct ScreenCase {
    Size size;
    double scale;
    double fullWidth;
    double fullHeight;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.size.width << "x" << c.size.height;
}

class StartupScale : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(StartupScale, ShowsTheWholeDesignArea) {
    const ScreenCase c = GetParam();
    AppDriver app({.size = c.size});
    ASSERT_TRUE(app.startUp());
    const MobileConfigVO& config = *GConfig::config;
    EXPECT_NEAR(config.scale, c.scale, 5e-5);
    EXPECT_NEAR(config.fullWidth(), c.fullWidth, 0.05);
    EXPECT_NEAR(config.fullHeight(), c.fullHeight, 0.05);
    EXPECT_DOUBLE_EQ(DisplayRoot::instance()->gameView()->scaleX(), config.scale);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartupScale,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1.7419, 620, 1102.2},
                                           ScreenCase{{1536, 2048}, 2.4675, 622.5, 830},
                                           // Landscape: a 3:4 stage of 810 by 1080 in the
                                           // middle, the table's wood beside it.
                                           ScreenCase{{1920, 1080}, 1.3012, 622.5, 830}),
                         [](const auto& tc) {
                             return std::to_string(int(tc.param.size.width)) + "x" +
                                    std::to_string(int(tc.param.size.height));
                         });

TEST(StartupChain, MakesNoNetworkRequestWithoutAServer) {
    fakes::RecordingHttpClient http;
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    app.advance(20000);  // long enough for any poll to have fired
    EXPECT_TRUE(http.requests.empty());
}

// Once the first screen stands still, nothing runs: no frames, so a player who sits and thinks
// costs no processor time.
TEST(StartupChain, AStillFirstScreenRunsNoFrames) {
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    app.advance(2000);  // the bar's copy fades away
    EXPECT_EQ(app.loop.frameListenerCount(), 0u);
    const std::uint64_t frames = app.loop.frameCount();
    app.advance(60000);
    EXPECT_EQ(app.loop.frameCount(), frames);
}

// A development build logs and shows the display's statistics at the bottom left; a release
// build does neither.
class StartupBuild : public ::testing::TestWithParam<bool> {};

TEST_P(StartupBuild, OnlyADevelopmentBuildShowsItsStatistics) {
    const bool dev = GetParam();
    AppDriver app({.dev = dev});
    ASSERT_TRUE(app.startUp());
    EXPECT_EQ(GConfig::isDev(), dev);
    EXPECT_EQ(Log::ENABLED, dev);
    Log::ENABLED = true;
    const auto box = app.display->stage()->childByName("displayStats");
    ASSERT_EQ(box != nullptr, dev);
    if (!dev) return;
    EXPECT_EQ(app.display->stage()->childIndex(*box), app.display->stage()->numChildren() - 1);
    EXPECT_LT(box->x(), 20);
    EXPECT_GT(box->y(), app.display->stage()->stageHeight() - 60);
}

INSTANTIATE_TEST_SUITE_P(Builds, StartupBuild, ::testing::Values(false, true),
                         [](const auto& tc) { return tc.param ? "Dev" : "Release"; });

// Before the display tree exists the back key is the system's; from then on it is a bus event,
// which nothing hears until the main controller listens.
TEST(StartupChain, BackKeyBecomesABusEventOnceTheDisplayIsUp) {
    AppDriver app;
    int heard = 0;
    const auto listener = std::make_shared<int>(0);
    EVENTS::instance().listen(EVENTS::ev_BACK_BUTTON_TAPPED, listener, [&heard] { ++heard; });
    app.advance(1000);
    app.display->backKey().emit();
    EXPECT_EQ(heard, 0);
    app.advance(200);
    app.display->backKey().emit();
    EXPECT_EQ(heard, 1);
}

TEST(StartupChain, ToastRisesStaysAndGivesWayToTheNextOne) {
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    const auto root = DisplayRoot::instance();
    Toster::error("Saved");
    const auto first = Toster::current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentNode(), root.get());
    const double start = first->y();
    app.advance(Toster::RISE_MS + 20);
    EXPECT_LT(first->y(), start);  // risen into the window
    EXPECT_GT(first->y(), 0);
    app.screenshot("toast");

    Toster::error("Saved again");  // the same plate, rising again with the new text
    app.advance(Toster::RISE_MS + 2900);
    EXPECT_EQ(Toster::current(), first);
    app.advance(150);
    EXPECT_EQ(Toster::current(), nullptr);
}

TEST(StartupChain, PhoneServicesNeedTheStage) {
    try {
        Mobile mobile(nullptr, nullptr);
        FAIL() << "made without a stage";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "nativeStage can not be null");
    }
}

// The splash and the loading view pick their title by the stored game language, else by the
// device's.
TEST(StartupChain, TitleFollowsTheStoredLanguageElseTheDevice) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    const auto folder =
        std::filesystem::temp_directory_path() / ("trivok-title-" + std::to_string(::getpid()));
    struct Case {
        const char* stored;  // "" for none
        const char* locale;
        bool russian;
    };
    for (const Case c : {Case{"", "be_BY.UTF-8", true}, Case{"", "ru_RU.UTF-8", true},
                         Case{"", "de_DE.UTF-8", false}, Case{"en", "ru_RU.UTF-8", false},
                         Case{"ru", "en_GB.UTF-8", true}}) {
        std::filesystem::remove_all(folder);
        SharedObjectModel::setDataFolder(folder);
        if (*c.stored) SharedObjectModel::setSetting("config", "game_lang", c.stored);
        device::overrideSystemLocale(c.locale);
        EXPECT_EQ(PrePreloaderMobile::isDeviceLanguageRu(), c.russian)
            << c.stored << " " << c.locale;
    }
    device::overrideSystemLocale(std::nullopt);
    std::filesystem::remove_all(folder);
}

// Runs one after the other in one process each speak the language of their own device: the end
// of a run forgets the languages of the one before.
TEST(StartupChain, EachRunInAProcessSpeaksItsOwnLanguage) {
    std::vector<std::string> texts;
    for (const char* language : {"en", "ru", "en"}) {
        AppDriver app({.language = language});
        ASSERT_TRUE(app.startUp()) << language;
        texts.push_back(LanguageManager::get("dlg_menu_home"));
    }
    EXPECT_NE(texts[0], texts[1]);
    EXPECT_EQ(texts[0], texts[2]);
    EXPECT_EQ(texts[0], "Home");
}

// The stored skin becomes a pack's file name, so only the four skins are taken.
TEST(StartupChain, QueuesTheFigurePackOfTheStoredSkin) {
    struct Case {
        nlohmann::json stored;
        const char* pack;
    };
    for (const Case& c :
         {Case{2, "Figures2"}, Case{0, "Figures0"}, Case{3, "Figures3"}, Case{4, "Figures0"},
          Case{-1, "Figures0"}, Case{1.5, "Figures0"}, Case{"2", "Figures0"},
          Case{"../../x", "Figures0"}, Case{nullptr, "Figures0"}, Case{1e10, "Figures0"}}) {
        EXPECT_EQ(ApplicationMainMobile::figuresPackFor(c.stored), c.pack) << c.stored.dump();
    }
    AppDriver app({.beforeStart = [] { SharedObjectModel::setSetting("gamesett", "figskin", 2); }});
    app.advance(1300);
    ASSERT_NE(app.first->app(), nullptr);
    EXPECT_EQ(app.first->app()->figurePack(), "Figures2");
}

// What the player set reaches the disk when the window is minimised, loses focus or is closed,
// though nobody flushed it.
TEST(StartupChain, WritesTheStorageFilesOnTheWayToTheBackgroundAndOut) {
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    const auto onDisk = [&](const char* file) {
        std::ifstream in(app.dataFolder() / (std::string(file) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    struct Case {
        const char* notice;
        const char* file;
        std::function<void()> emit;
    };
    for (const Case& c : {Case{"minimised", "gamesett", [&] { app.display->deactivated().emit(); }},
                          Case{"focus lost", "dlgsett", [&] { app.display->focusLost().emit(); }},
                          Case{"closed", "debug", [&] { app.display->closeRequested().emit(); }}}) {
        SharedObjectModel::setSetting(c.file, "mark", c.notice);
        EXPECT_EQ(onDisk(c.file).find(c.notice), std::string::npos) << c.notice;
        c.emit();
        EXPECT_NE(onDisk(c.file).find(c.notice), std::string::npos) << c.notice;
    }
    EXPECT_EQ(app.quitRequests, 1);
    // Minimised, the display stops drawing; restored, it draws again.
    app.display->deactivated().emit();
    EXPECT_FALSE(app.display->drawing());
    app.display->activated().emit();
    EXPECT_TRUE(app.display->drawing());
}

}  // namespace
}  // namespace trivok
