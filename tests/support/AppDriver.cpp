/*
 * Runs the whole app inside a test: the constructor sets up loop, options, display and first
 * screen, and the destructor takes them down again. In between, a test moves loop time forward
 * until a condition holds, finds nodes by name below the current game view, taps them and saves
 * pictures. The view is looked up afresh through DisplayRoot on each query, so before it exists
 * lookups give null and taps give false.
 */
#include "support/AppDriver.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/AppRun.hpp"
#include "app/startup/PrePreloaderMobile.hpp"
#include "bridge/EnginesManager.hpp"
#include "framework/ads/ADMobManager.hpp"
#include "framework/core/DisplayManager.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/ServerConfigManager.hpp"
#include "framework/mvc/BaseGameView.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/AssetLib.hpp"
#include "platform/input/TouchAdapter.hpp"

namespace trivok::fakes {

std::filesystem::path screenshotFolder() {
    const std::filesystem::path folder = TRIVOK_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

AppDriver::AppDriver(const AppLaunch& launch) : loop(launch.seed, launch.utcStartMillis) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Loop::installMain(&loop);
    _keepData = !launch.dataFolder.empty();
    if (_keepData) {
        _dataFolder = launch.dataFolder;
    } else {
        // Process id plus object address keeps drivers alive at the same time apart; a leftover
        // folder under a reused name is cleared first.
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("trivok-test-" + std::to_string(::getpid()) + "-" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(_dataFolder);
    }
    AppOptions options;
    options.size = launch.size;
    options.dataDir = _dataFolder.string();
    options.language = launch.language;
    options.dev = launch.dev;
    options.server = launch.server;
    applyLaunchOptions(options);
    if (launch.beforeStart) launch.beforeStart();
    display = Display::create({.size = launch.size, .vsync = false});
    display->setDrawOnFrames(false);
    stopOnClose(*display, [this] { ++quitRequests; });
    first = PrePreloaderMobile::create(display.get());
    if (!launch.bannerId.empty()) {
        // The shared JSON is const, so a changed copy replaces it; whoever holds the old pointer
        // still sees the old values.
        nlohmann::json embedded = *GConfig::config->configJSONLocal;
        embedded["admob_id"] = launch.bannerId;
        GConfig::config->configJSONLocal = std::make_shared<const nlohmann::json>(embedded);
    }
    applyServerOption(options);
}

AppDriver::~AppDriver() {
    first.reset();
    endRun();
    display.reset();
    if (_keepData) return;
    // With an error code the removal reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

bool AppDriver::mainViewShown() const {
    const auto root = DisplayRoot::instance();
    return root && root->gameView();
}

// The condition is tested before the clock, so one that already holds succeeds even with a limit
// of 0. Time moves in steps of 17: with a limit of 100 the last test comes at 102.
bool AppDriver::runUntil(const std::function<bool()>& done, Millis limit) {
    const Millis end = loop.now() + limit;
    while (!done()) {
        if (loop.now() >= end) return false;
        advance(17);
        const auto bridge = SystemManager::instance()->controllerGet<EnginesManager>();
        if (bridge && bridge->pendingCount() > 0) loop.waitForPosted(50);
    }
    return true;
}

// Depth first, a child before its own descendants; the game view itself is never a match.
NodePtr AppDriver::visibleNamed(const std::string& name) const {
    const std::function<NodePtr(const Node&)> find = [&](const Node& root) -> NodePtr {
        for (const NodePtr& child : root.children()) {
            if (child->name() == name && child->visible()) return child;
            if (NodePtr found = find(*child)) return found;
        }
        return nullptr;
    };
    const auto root = DisplayRoot::instance();
    return root && root->gameView() ? find(*root->gameView()) : nullptr;
}

bool AppDriver::tapVisible(const std::string& name) {
    const NodePtr node = visibleNamed(name);
    if (!node) return false;
    // For x 10 and width 40 the tap lands at x 30. True means the touch was sent, not that
    // anything reacted.
    const Rect r = node->bounds(nullptr);
    const Point middle{r.x + r.width / 2, r.y + r.height / 2};
    display->touches().press(1, middle);
    display->touches().release(1, middle);
    return true;
}

bool AppDriver::startUp(Millis limit) {
    return advanceUntil([this] { return mainViewShown(); }, limit);
}

std::string AppDriver::screenshot(const std::string& name) {
    const std::string path = (screenshotFolder() / (name + ".png")).string();
    display->snapshot().savePng(path);
    return path;
}

}  // namespace trivok::fakes
