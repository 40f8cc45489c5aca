#include "app/AppRun.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "GConfig.hpp"
#include "PrePreloaderMobile.hpp"
#include "core/AssetLib.hpp"
#include "core/debug/ModeratorCheatPanel.hpp"
#include "framework/ads/ADMobManager.hpp"
#include "framework/core/DisplayManager.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/ServerConfigManager.hpp"
#include "framework/debug/DebugMobileUtils.hpp"
#include "framework/debug/Log.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/device/Locale.hpp"
#include "platform/display/Display.hpp"
#include "platform/input/SdlEventSource.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/net/CurlHttpClient.hpp"

namespace trivok {

namespace {
constexpr Millis SCREENSHOT_POLL = 100;
// The main screen's loading bar has faded by then.
constexpr Millis SCREENSHOT_SETTLE = 800;

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/trivok";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/trivok";
}

struct StopSlot {
    std::mutex mutex;
    RealLoop* loop = nullptr;
};

// Takes the first screen's picture once it has settled, then ends the run when asked to.
class ScreenshotTaker : public std::enable_shared_from_this<ScreenshotTaker> {
  public:
    ScreenshotTaker(Display& display, RealLoop& loop, std::string path, bool quit)
        : _display(display), _loop(loop), _path(std::move(path)), _quit(quit) {}
    void start() {
        _poll = _loop.setInterval(SCREENSHOT_POLL,
                                  Callback<>(shared_from_this(), &ScreenshotTaker::check));
    }

  private:
    void check() {
        const auto root = DisplayRoot::instance();
        if (!root || !root->gameView()) return;
        _loop.clearTimer(_poll);
        _loop.setTimeout(SCREENSHOT_SETTLE, Callback<>(shared_from_this(), &ScreenshotTaker::take));
    }
    void take() {
        const bool saved = _display.snapshot().savePng(_path);
        std::fprintf(stderr, saved ? "Screenshot written to %s\n" : "Cannot write %s\n",
                     _path.c_str());
        if (_quit) _loop.quit(saved ? 0 : 1);
    }

    Display& _display;
    RealLoop& _loop;
    std::string _path;
    bool _quit;
    TimerId _poll;
};
}  // namespace

void applyLaunchOptions(const AppOptions& options) {
    SharedObjectModel::setDataFolder(options.dataDir.empty() ? defaultDataDir() : options.dataDir);
    if (!options.language.empty()) device::overrideSystemLocale(options.language);
    GConfig::setApplicationName(options.dev ? "Trivok-Dev" : "Trivok");
    // A release build is silent from its very first line, before the main object switches it.
    Log::ENABLED = GConfig::isDev();
}

void applyServerOption(const AppOptions& options) {
    GConfig::config->launchParameters = options.arguments;
    if (!options.logServer.empty()) GConfig::config->debugAutologgerUrl = options.logServer;
    if (options.server.empty()) return;
    GConfig::config->remoteConfigUrl =
        "http://" + options.server + "/apps/trivok/public/config/config";
}

void stopOnClose(Display& display, std::function<void()> quit) {
    display.closeRequested().add(Callback<>(display.shared_from_this(), [quit = std::move(quit)] {
        SharedObjectModel::flushData();
        quit();
    }));
}

void endRun() {
    AssetLib::reset();
    SystemManager::resetInstance();
    DisplayManager::resetInstance();
    ServerConfigManager::resetInstance();
    NetworkCheckerService::resetInstance();
    ADMobManager::instance().reset();
    ModeratorCheatPanel::resetInstance();
    DebugMobileUtils::reset();
    Log::onTrace = nullptr;
    Log::priorityCounterCallback = nullptr;
}

int runApp(const AppOptions& options,
           const std::function<void(std::function<void()> stop)>& watchStop) {
    const std::uint64_t seed =
        options.seed ? options.seed
                     : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    RealLoop loop(seed);
    Loop::installMain(&loop);
    applyLaunchOptions(options);

    DisplayPtr display;
    try {
        display = Display::create({.size = options.size, .fullscreen = options.fullscreen});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "trivok: cannot open the window: %s\n", error.what());
        return 1;
    }
    loop.setEventSource(&display->eventSource());
    // Closing the window or a stop signal: the storage files are written, then the loop ends.
    stopOnClose(*display, [&loop] { loop.quit(0); });
    // The signal thread may outlive this run: it reaches the loop only while the run holds it.
    const auto stopSlot = std::make_shared<StopSlot>();
    stopSlot->loop = &loop;
    watchStop([stopSlot] {
        const std::lock_guard<std::mutex> lock(stopSlot->mutex);
        if (!stopSlot->loop) return;
        RealLoop* running = stopSlot->loop;
        running->post([running] {
            SharedObjectModel::flushData();
            running->quit(0);
        });
    });

    // Requests leave the machine only when there is somewhere to send them.
    std::unique_ptr<CurlHttpClient> http;
    if (!options.server.empty() || !options.logServer.empty()) {
        http = std::make_unique<CurlHttpClient>();
        HttpClient::install(http.get());
    }
    const auto first = PrePreloaderMobile::create(display.get());
    applyServerOption(options);
    std::shared_ptr<ScreenshotTaker> screenshot;
    if (!options.screenshot.empty()) {
        screenshot = std::make_shared<ScreenshotTaker>(*display, loop, options.screenshot,
                                                       options.quitAfterScreenshot);
        screenshot->start();
    }
    const int code = loop.run();
    {
        const std::lock_guard<std::mutex> lock(stopSlot->mutex);
        stopSlot->loop = nullptr;
    }
    SharedObjectModel::flushData();
    screenshot.reset();
    endRun();
    HttpClient::install(nullptr);
    return code;
}

}  // namespace trivok
