/*
 * Runs start-up as a chain of callbacks, each step starting the next, and keeps the resulting
 * services for the rest of the run. After the network check come the configuration, assets,
 * languages and modules; a short timer then starts the player's authorisation, which leads to the
 * application's own step. Each step reports through updateProgress(), which ends start-up when the
 * weighted total reaches 100. _startup holds a value only while start-up is running, so it also
 * tells late callbacks that they have nothing left to report. Later authorisations and save
 * updates still reach the listener.
 */
#include "framework/system/SystemManager.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "framework/ads/ADMobManager.hpp"
#include "framework/ads/BannerStrip.hpp"
#include "framework/config/MobileConfigVO.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/core/listener/ISystemManagerListener.hpp"
#include "framework/mobile/Mobile.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/net/GameServerManager.hpp"
#include "framework/mobile/net/NetworkCheckerService.hpp"
#include "framework/mobile/net/ServerConfigManager.hpp"
#include "framework/mobile/net/UserIdentification.hpp"
#include "framework/mobile/net/gameServer/GameServerRequest.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/utils/DateUtil.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr Millis PLAYER_STEP_DELAY = 20;

std::shared_ptr<SystemManager>& slot() {
    static std::shared_ptr<SystemManager> manager;
    return manager;
}
}  // namespace

// The reference is to the slot itself, so after resetInstance() it reads as null until the next
// instance() call makes a new manager. Code that needs the manager to stay alive must copy the
// pointer.
const std::shared_ptr<SystemManager>& SystemManager::instance() {
    if (!slot()) slot() = std::make_shared<SystemManager>();
    return slot();
}

SystemManager::~SystemManager() {
    // AdvertExtension was given a raw pointer to the strip. This body runs before the members are
    // destroyed, so the pointer is withdrawn while the strip still exists.
    if (_bannerStrip) AdvertExtension::install(nullptr);
}

void SystemManager::resetInstance() {
    slot().reset();
}

// The manager must already be owned by a shared_ptr, as it is when it comes from instance(),
// because the callbacks are made with shared_from_this(). config must not be null: it is
// dereferenced at once.
void SystemManager::init(std::shared_ptr<MobileConfigVO> config, Display* stage,
                         Callback<> complete, ProgressHandler progress) {
    _config = std::move(config);
    _stage = stage;
    _complete = std::move(complete);
    _progress = std::move(progress);
    if (_config->systemManagerListenerClass) _listener = _config->systemManagerListenerClass();
    logDeviceFacts();
    // Progress is accepted from here on; before this line updateProgress() would refuse every
    // report.
    _startup.emplace();
    GameServerRequest::_mobileConfigVO = _config;
    // The checker first: the remote configuration asks it whether there is internet, so it must
    // know its probe address and have heard from it before the configuration is fetched.
    const auto checker = NetworkCheckerService::getInstance();
    checker->setConfig(_config);
    checker->whenAnswered(Callback<>(shared_from_this(), &SystemManager::updateConfiguration));
}

void SystemManager::updateConfiguration() {
    const auto configManager = ServerConfigManager::instance();
    configManager->setConfig(_config);
    configManager->update(Callback<>(shared_from_this(), &SystemManager::onConfigCompleted));
}

void SystemManager::logDeviceFacts() const {
    const std::string tildes(33, '~');
    const std::string parameters = nlohmann::json(_config->launchParameters).dump();
    Log::info(tildes + "\nloaderURL : app:/\nurl : app:/\nparameters : " + parameters +
              "\nC.screenResolution : " + std::to_string(int(_config->stageWidth)) + "x" +
              std::to_string(int(_config->stageHeight)) +
              "\nC.os : Linux\nC.version : SDL\nC.manufacturer : Linux\nnow : " +
              DateUtil::fullTimeString(Loop::main().utcMillis(), 0) + " UTC" + "\n" + tildes);
}

void SystemManager::onConfigCompleted() {
    const std::optional<nlohmann::json> cached = ServerConfigManager::instance()->localConfig();
    Log::info("SystemManager :: onConfigCompleted :: " + (cached ? cached->dump() : "null"));
    // The server's copy goes over the built-in one: a key it names replaces that key, and every
    // key it leaves out keeps the built-in value.
    if (cached && cached->is_object()) {
        nlohmann::json merged = _config->configJSONLocal && _config->configJSONLocal->is_object()
                                    ? *_config->configJSONLocal
                                    : nlohmann::json::object();
        // The merge is one level deep: a nested object from the server replaces the built-in one
        // whole. For example, {"a":1,"b":{"x":1,"y":2}} updated with {"b":{"x":5}} becomes
        // {"a":1,"b":{"x":5}}.
        merged.update(*cached);
        _config->configJSON = std::make_shared<const nlohmann::json>(std::move(merged));
    } else {
        _config->configJSON = nullptr;
    }
    updateProgress({{"config", 1}});
    // The checker first received this configuration before the remote values were in it, so it is
    // given it again now.
    NetworkCheckerService::getInstance()->setConfig(_config);
    if (!_assetLoader) {
        onAssetProgress(1);
        return;
    }
    _assetLoader(Callback<double>(shared_from_this(), &SystemManager::onAssetProgress));
}

void SystemManager::onAssetProgress(double ratio) {
    // A loader may still report after start-up is over; such a report is dropped here without the
    // warning updateProgress() would log.
    if (!_startup) return;
    updateProgress({{"asset", ratio}});
    // A loader may report 1 more than once. The flag lets only the first such report go on, as a
    // second would build the server, banner and facade again.
    if (ratio < 1 || _languagesStarted) return;
    _languagesStarted = true;
    // The weak pointer lets the manager be destroyed while languages load; the callback then does
    // nothing.
    const std::weak_ptr<SystemManager> weak = shared_from_this();
    LanguageManager::initialize(_config, GameLanguage::instance(), [weak] {
        if (const auto self = weak.lock()) self->onLanguagesReady();
    });
}

void SystemManager::onLanguagesReady() {
    updateProgress({{"language", 1}});
    runModulesStep();
}

// Order matters here: the facade is built on the server, and the handlers are attached before
// initialize() so that a notice sent during that call is not missed.
void SystemManager::runModulesStep() {
    const auto self = shared_from_this();
    _server = _config->gameServerClass ? _config->gameServerClass(_config)
                                       : std::make_shared<GameServerManager>(_config);
    UserIdentification::init();
    if (_listener) {
        _server->events.listen(MobileEvents::MOBILE_GAMESAVE_UPDATED, self,
                               [](SystemManager& s, std::string_view, nlohmann::json& save) {
                                   s.onGameSaveUpdated(save);
                               });
    }
    // Attached even without a listener, because onAuthorized() also completes the player step of
    // start-up.
    _server->events.listen(MobileEvents::MOBILE_AUTHORIZED, self,
                           [](SystemManager& s, std::string_view, GameServerRequest& request) {
                               s.onAuthorized(request);
                           });

    // The banner on this computer is a strip on the stage, above the game.
    _bannerStrip = std::make_shared<BannerStrip>(_stage, _config);
    AdvertExtension::install(_bannerStrip.get());
    const std::string bannerId = GConfig::getADBannerID();
    // With adverts off the manager still keeps the configuration, so a screen's request knows
    // at once that there is nothing to show and never retries.
    if (bannerId == "-") _config->isSessionAdvertisingEnabled = false;
    ADMobManager::instance().init(_config, bannerId, GConfig::isDev());

    _mobile = std::make_shared<Mobile>(_stage, _server);
    _mobile->events.listen(MobileEvents::MOBILE_INITIALIZED, self,
                           &SystemManager::onMobileInitialized);
    if (_listener) relayFacadeNotices();
    _mobile->initialize(_config);
    _server->init(_mobile->deviceManager(), _mobile->socialManager(), _mobile->gameService());
}

// Called only when there is a listener, so the handlers use _listener without a check. It is set
// in init() and not cleared afterwards.
void SystemManager::relayFacadeNotices() {
    // The listener lives as long as this manager, which owns it.
    const auto self = shared_from_this();
    auto& bus = _mobile->events;
    bus.listen(MobileEvents::INTERNET_AVAILABLE_CHANGED, self,
               [](SystemManager& s, std::string_view, bool& online) {
                   s._listener->onInternetAvailableChanged(online);
               });
    bus.listen(MobileSocialEvents::SOCIAL_API_CHANGING, self,
               [](SystemManager& s) { s._listener->onSocialNetworkChanging(); });
    bus.listen(MobileSocialEvents::SOCIAL_API_INITIALIZED, self,
               [](SystemManager& s) { s._listener->onSocialNetworkChanged(); });
    bus.listen(MobileSocialEvents::SOCIAL_API_NOT_INITIALIZED, self,
               [](SystemManager& s) { s._listener->onSocialNetworkFailed(); });
}

void SystemManager::onMobileInitialized() {
    updateProgress({{"modules", 1}});
    // The timer lets the current call finish first. Should the facade report from inside
    // initialize(), _server->init() in runModulesStep() still runs before the player step.
    Loop::main().setTimeout(PLAYER_STEP_DELAY,
                            Callback<>(shared_from_this(), &SystemManager::runPlayerStep));
}

void SystemManager::runPlayerStep() {
    if (_mobile->canRestorePreviousSocialNetwork()) {
        _mobile->restorePreviousSocialNetwork();
    } else {
        _mobile->authorize();
    }
}

void SystemManager::onAuthorized(const GameServerRequest& request) {
    if (_startup) {
        updateProgress({{"player", 1}});
        StartupReport report;
        report.customProgressCallback =
            Callback<double>(shared_from_this(), [](SystemManager& self, double ratio) {
                // Ratios that arrive after start-up is over are ignored.
                if (self._startup) self.updateProgress({{"custom", ratio}});
            });
        // The report goes by reference, so the handler can set customStart before this call
        // returns, and the next line reads its answer.
        _progress(report);
        // This can bring the total to 100 and run the completion callback right here, in which
        // case the listener below gets the save after start-up has completed.
        if (!report.customStart) updateProgress({{"custom", 1}});
    }
    // The save is the data of the parsed answer; a missing link hands over nothing.
    nlohmann::json save;
    const nlohmann::json& answer = request.responseJSON;
    // Without an object answer holding "data", save stays a JSON null, and the listener is still
    // called with it.
    if (answer.is_object() && answer.contains("data")) save = answer["data"];
    if (_listener) _listener->onAuthorized(save);
}

void SystemManager::onGameSaveUpdated(const nlohmann::json& save) {
    if (_listener) _listener->onGameSaveUpdated(save);
}

void SystemManager::updateProgress(const std::map<std::string, double>& ratios) {
    if (!_startup) {
        Log::warn("SystemManager :: updateProgress :: STOP calling me, its over!");
        return;
    }
    for (const auto& [name, ratio] : ratios) {
        if (const auto step = StartupProgress::stepNamed(name)) {
            _startup->set(*step, ratio);
        } else {
            // An unknown name is logged and skipped; the other ratios still apply and the
            // percentage is still reported.
            Log::error("SystemManager :: updateProgress :: unknown progress field " + name);
        }
    }
    StartupReport report;
    report.progress = _startup->percent();
    _progress(report);
    if (*report.progress >= 100 && !_complete.empty()) {
        // The handler has already seen the 100 by now. The callback is taken out and _startup
        // cleared before the call, so startupOver() is true inside it, and an updateProgress()
        // made from there is refused instead of completing a second time.
        const Callback<> complete = std::exchange(_complete, Callback<>());
        _startup.reset();
        complete();
    }
}

}  // namespace trivok
