#include "support/AppDriver.hpp"

#include <cstdlib>

#include "PrePreloaderMobile.hpp"
#include "app/AppRun.hpp"
#include "core/AssetLib.hpp"
#include "framework/ads/ADMobManager.hpp"
#include "framework/core/DisplayManager.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/ServerConfigManager.hpp"
#include "framework/view/DisplayRoot.hpp"

namespace trivok::fakes {

std::filesystem::path screenshotFolder() {
    const std::filesystem::path folder = TRIVOK_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

AppDriver::AppDriver(const AppLaunch& launch) : loop(launch.seed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Loop::installMain(&loop);
    _dataFolder = std::filesystem::temp_directory_path() /
                  ("trivok-test-" + std::to_string(::getpid()) + "-" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(_dataFolder);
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
    applyServerOption(options);
}

AppDriver::~AppDriver() {
    first.reset();
    endRun();
    display.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

bool AppDriver::mainViewShown() const {
    const auto root = DisplayRoot::instance();
    return root && root->gameView();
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
