#include "app/AppRun.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "app/startup/PrePreloaderMobile.hpp"
#include "bridge/EnginesManager.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/debug/ModeratorCheatPanel.hpp"
#include "framework/ads/ADMobManager.hpp"
#include "framework/config/MobileConfigVO.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/debug/DebugMobileUtils.hpp"
#include "framework/mobile/model/Timestamp.hpp"
#include "framework/mobile/model/social/SocialFriendsManager.hpp"
#include "framework/mobile/net/NetworkCheckerService.hpp"
#include "framework/mobile/net/ServerConfigManager.hpp"
#include "framework/mobile/net/UserIdentification.hpp"
#include "framework/mobile/net/pvp/PvPServiceEx.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/system/SystemManager.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/DisplayManager.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/AssetLib.hpp"
#include "platform/device/Locale.hpp"
#include "platform/display/Display.hpp"
#include "platform/input/SdlEventSource.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/net/CurlHttpClient.hpp"
#include "platform/net/WebSocketPeerGroup.hpp"
#include "views/dialogs/BaseChessDialog.hpp"
#include "views/dialogs/dialogElements/ToolTipWood.hpp"
#include "views/gui/DialogsManager.hpp"

namespace trivok {

namespace {
constexpr Millis SCREENSHOT_POLL = 100;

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

// Takes the first screen's picture once it has settled: when the main screen's first appearance
// has finished ("glob_map_anim_complete") and no dialog is still flying in or out. Then it ends
// the run when asked to.
class ScreenshotTaker : public std::enable_shared_from_this<ScreenshotTaker> {
  public:
    ScreenshotTaker(Display& display, RealLoop& loop, std::string path, bool quit)
        : _display(display), _loop(loop), _path(std::move(path)), _quit(quit) {}
    void start() {
        EVENTS::instance().listen(EVENTS::ev_GLOB_MAP_ANIM_COMPLETE, shared_from_this(),
                                  &ScreenshotTaker::onSettled);
    }
    // Whether the picture was taken and could not be written.
    [[nodiscard]] bool failed() const { return _failed; }

  private:
    void onSettled() {
        EVENTS::instance().stopListenAll(this);
        _poll = _loop.setInterval(SCREENSHOT_POLL,
                                  Callback<>(shared_from_this(), &ScreenshotTaker::check));
    }
    void check() {
        const auto& dialog = DialogsManager::instance()->currentDialog();
        if (const auto* chess = dynamic_cast<const BaseChessDialog*>(dialog.get());
            chess && chess->moving())
            return;
        _loop.clearTimer(_poll);
        take();
    }
    void take() {
        const std::string error = _display.snapshot().writePng(_path);
        _failed = !error.empty();
        if (_failed) {
            std::fprintf(stderr, "trivok: --screenshot: %s\n", error.c_str());
        } else {
            std::fprintf(stderr, "Screenshot written to %s\n", _path.c_str());
        }
        if (_quit) _loop.quit(_failed ? 1 : 0);
    }

    Display& _display;
    RealLoop& _loop;
    std::string _path;
    bool _quit;
    bool _failed = false;
    TimerId _poll;
};

// Why the screenshot's target can never take the picture (it exists and is no regular file: a
// FIFO would block the run, a device swallow it), or the empty text.
std::string screenshotTargetProblem(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found) return {};
    if (status.type() == std::filesystem::file_type::regular) return {};
    return path + " is not a regular file";
}
}  // namespace

void applyLaunchOptions(const AppOptions& options) {
    SharedObjectModel::setDataFolder(options.dataDir.empty() ? defaultDataDir() : options.dataDir);
    if (!options.language.empty()) device::overrideSystemLocale(options.language);
    GConfig::setApplicationName(options.dev ? "Trivok-Dev" : "Trivok");
    // A release build is silent from its very first line, before the main object switches it.
    Log::ENABLED = GConfig::isDev();
    // With a folder that cannot keep the files the run lives in memory only; the player is told
    // over the first main screen.
    if (const std::string problem = SharedObjectModel::folderProblem(); !problem.empty()) {
        std::fprintf(stderr, "trivok: %s: nothing will be saved in this run\n", problem.c_str());
        Log::error("AppRun :: data folder ::", problem, ":: nothing will be saved in this run");
    }
}

namespace {
bool isServerAddress(std::string_view address) {
    if (address.empty() || address.size() > 255) return false;
    for (const unsigned char c : address)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
            return false;
    return true;
}
}  // namespace

void applyServerOption(const AppOptions& options) {
    MobileConfigVO& config = *GConfig::config;
    config.launchParameters = options.arguments;
    if (!options.logServer.empty()) config.debugAutologgerUrl = options.logServer;
    if (options.searchThreads > 0) config.aiSearchThreads = options.searchThreads;
    applyKeysFile(config, SharedObjectModel::dataFolder() / KEYS_FILE);
    if (options.server.empty()) return;
    if (!isServerAddress(options.server)) {
        std::fprintf(stderr, "trivok: --server wants HOST[:PORT], not %s\n",
                     options.server.c_str());
        return;
    }
    // The server named on the command line outranks both configuration copies: its lobby, and
    // its health check as the internet checker's probe.
    const std::string base = "http://" + options.server;
    config.remoteConfigUrl = base + "/apps/trivok/public/config/config";
    for (const char* code : {"gp", "gc", "dg"})
        config.settingOverrides[std::string("platform_mobile_url.") + code] = base + "/api";
    config.settingOverrides["mobile_check_internet_static_url"] = base + "/health";
    config.settingOverrides["mobile_check_internet_url"] = base + "/health";
    // Online rooms meet on the same server's relay.
    config.cirrusURL = "ws://" + options.server + "/relay";
}

bool applyKeysFile(MobileConfigVO& config, const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) return false;
    using std::filesystem::perms;
    const perms open = perms::group_all | perms::others_all;
    if ((status.permissions() & open) != perms::none) {
        std::fprintf(stderr,
                     "trivok: %s is open to other users; its keys are not used (chmod 600)\n",
                     path.c_str());
        return false;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json keys = nlohmann::json::parse(text.str(), nullptr, false);
    if (!keys.is_object()) {
        std::fprintf(stderr, "trivok: %s is not a JSON object; its keys are not used\n",
                     path.c_str());
        return false;
    }
    const auto take = [&keys](const char* name, std::string& into) {
        const auto it = keys.find(name);
        if (it != keys.end() && it->is_string()) into = it->get<std::string>();
    };
    take("signing_key", config.gameServerSigningKey);
    take("signing_salt", config.gameServerSigningSalt);
    take("cirrus_developer_key", config.cirrusDeveloperKey);
    take("social_mailru_secret_key", config.socialMailruSecretKey);
    take("social_ok_secret_key", config.socialOKSecretKey);
    return true;
}

void stopOnClose(Display& display, std::function<void()> quit) {
    display.closeRequested().add(Callback<>(display.shared_from_this(), [quit = std::move(quit)] {
        SharedObjectModel::flushData();
        quit();
    }));
}

void endRun() {
    // The worker's thread posts its replies to the loop: it stops here, while the loop exists.
    // The commands of a game left unfinished hold its models, which hold the queue: dropping them
    // lets the run's game objects go with the registry.
    if (const auto& manager = SystemManager::instance()) {
        if (const auto bridge = manager->controllerGet<EnginesManager>()) bridge->shutdown();
        if (const auto commands = manager->controllerGet<CommandsManager>()) commands->dispose();
    }
    ToolTipWood::resetInstance();
    AssetLib::reset();
    SystemManager::resetInstance();
    DisplayManager::resetInstance();
    ServerConfigManager::resetInstance();
    PvPServiceEx::resetInstance();
    NetworkCheckerService::resetInstance();
    UserIdentification::reset();
    Timestamp::reset();
    ADMobManager::instance().reset();
    SocialFriendsManager::instance().reset();
    ModeratorCheatPanel::resetInstance();
    DebugMobileUtils::reset();
    LanguageManager::reset();
    Log::onTrace = nullptr;
    Log::priorityCounterCallback = nullptr;
}

int runApp(const AppOptions& options,
           const std::function<void(std::function<void()> stop)>& watchStop) {
    const std::uint64_t seed =
        options.seed ? options.seed
                     : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    if (!options.screenshot.empty()) {
        if (const std::string problem = screenshotTargetProblem(options.screenshot);
            !problem.empty()) {
            std::fprintf(stderr, "trivok: --screenshot: %s\n", problem.c_str());
            return 2;
        }
    }
    RealLoop loop(seed);
    Loop::installMain(&loop);
    applyLaunchOptions(options);
    PrePreloaderMobile::decodeSplashAhead();

    DisplayPtr display;
    try {
        display = Display::create({.size = options.size,
                                   .fullscreen = options.fullscreen,
                                   .title = options.dev ? "Trivok-Dev" : "Trivok",
                                   .requireScreen = true});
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
    if (!options.server.empty())
        PeerGroup::installFactory([] { return std::make_unique<WebSocketPeerGroup>(); });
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
    const bool screenshotFailed = screenshot && screenshot->failed();
    screenshot.reset();
    endRun();
    HttpClient::install(nullptr);
    PeerGroup::installFactory(nullptr);
    return code == 0 && screenshotFailed ? 1 : code;
}

}  // namespace trivok
