/*
 * Ties the phone services to the server client and keeps the start-up state. initialize() makes
 * the services, subscribes to them and only then starts them; the device and game-service reports
 * each set a flag, and the second one lets checkReady() announce readiness. Network changes, live
 * or rebuilt from storage, go through onSocialNetworkChanged(), which informs the server, the
 * language and the push service before relaying the event. The network stored there is what
 * restorePreviousSocialNetwork() reads on a later start. Most methods rely on services that exist
 * after initialize(), and the object must be owned by a shared_ptr.
 */
#include "framework/mobile/Mobile.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/core/net/GameServerManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/UserIdentification.hpp"
#include "framework/mobile/model/DeviceManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/mobile/model/service/MobilePushService.hpp"
#include "framework/mobile/model/service/RateService.hpp"
#include "framework/mobile/model/social/SocialFriendsManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/display/Display.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr const char* FILE_UINFO = "uinfo";
// The two keys are a pair: onSocialNetworkChanged() writes them together, and restoring without
// internet needs both. Renaming one loses the stored session.
constexpr const char* KEY_LAST_NET = "last_soc_net";
constexpr const char* KEY_LAST_UID = "last_soc_uid";

// A missing entry reads as no network. The stored text passes through knownCodeOr() on reading as
// it does on writing, so it is not used as it stands.
std::string storedNetwork() {
    return SocialManager::knownCodeOr(
        SharedObjectModel::getText(FILE_UINFO, KEY_LAST_NET, SocialManager::NO_SOCIAL_API));
}
}  // namespace

// The server is not tested here, and authorize() and the change handlers use it directly, so the
// caller has to supply one.
Mobile::Mobile(Display* stage, std::shared_ptr<GameServerManager> server, Services services)
    : _stage(stage), _server(std::move(server)), _services(std::move(services)) {
    if (!_stage) throw std::invalid_argument("nativeStage can not be null");
}

// The services hold this facade weakly, so nothing needs undoing here.
Mobile::~Mobile() = default;

// The order of the checks decides the message: after a finished start it is "already initialized",
// even though _initializing stays set from the first start on.
void Mobile::initialize(std::shared_ptr<MobileConfigVO> config) {
    if (_initialized) throw std::logic_error("Mobile is already initialized!");
    if (!config) throw std::invalid_argument("config can't be null!");
    if (_initializing) throw std::logic_error("Mobile is initializing now, wait for dispatch!");
    _config = std::move(config);
    SharedObjectModel::initialize();
    const auto checker = NetworkCheckerService::getInstance();

    // _initializing is still false while the services are made. If making one throws, initialize()
    // can be called again, and these null tests keep the services that already exist.
    if (!_device)
        _device =
            _services.device ? _services.device(_stage) : std::make_shared<DeviceManager>(_stage);
    if (!_social) {
        _social = SocialManager::create(
            _stage, _config,
            _services.socialApis ? _services.socialApis : SocialManager::defaultApiFactory());
    }
    if (!_gameService) {
        _gameService = _services.gameService ? _services.gameService(_config)
                                             : std::make_shared<GameService>(_config);
    }
    if (!_rateService) _rateService = std::make_shared<RateService>(_config);
    if (!_push) {
        _push =
            _services.push ? _services.push(_config) : std::make_shared<MobilePushService>(_config);
    }
    _initializing = true;
    checker->setConfig(_config);
    // Subscribing comes before the initialize() calls below, because a service may report from
    // inside its own call and that report would be lost.
    listenToServices();
    // The network "no" is active until a switch says otherwise.
    LanguageManager::onSocialNetworkChanged(_social->getLanguage());

    _device->initialize(_config);
    _rateService->initialize();
    _gameService->initialize();
    // Needed when the game service fails during its own initialize(): onGameServiceReport() tries
    // the gate on success alone, so with both reports in, this call starts the push service.
    pushStartGate();
    _push->initializeLocalPushes();
}

void Mobile::listenToServices() {
    const auto self = shared_from_this();
    _device->events.listen(MobileEvents::DEVICE_MANAGER_INITIALIZED, self,
                           &Mobile::onDeviceModelReady);
    // Success and failure meet in one handler, since either counts as the game service's report.
    _gameService->events.listen(MobileEvents::GAME_SERVICE_INITIALIZED, self,
                                [](Mobile& m) { m.onGameServiceReport(true, {}); });
    _gameService->events.listen(MobileEvents::GAME_SERVICE_INITIALIZE_FAILED, self,
                                [](Mobile& m, std::string_view, std::string& reason) {
                                    m.onGameServiceReport(false, reason);
                                });

    auto& push = _push->events;
    push.listen(MobilePushEvents::PUSH_SERVICE_INITIALIZED, self,
                [](Mobile& m, std::string_view, std::string& token) {
                    m.events.dispatch(MobilePushEvents::PUSH_SERVICE_INITIALIZED, token);
                });
    push.listen(MobilePushEvents::PUSH_SERVICE_INITIALIZE_FAILED, self,
                [](Mobile& m, std::string_view, std::string& reason) {
                    m.events.dispatch(MobilePushEvents::PUSH_SERVICE_INITIALIZE_FAILED, reason);
                });
    // The upload fields travel by reference. The facade fills in its own first, so listeners on
    // its bus see them and can still add or change entries.
    push.listen(MobilePushEvents::PUSH_TOKEN_SENDING, self,
                [](Mobile& m, std::string_view, PushUploadFields& fields) {
                    m.addPushUploadFields(fields);
                    m.events.dispatch(MobilePushEvents::PUSH_TOKEN_SENDING, fields);
                });
    push.listen(MobilePushEvents::PUSH_TOKEN_SENT, self,
                [](Mobile& m) { m.events.dispatch(MobilePushEvents::PUSH_TOKEN_SENT); });

    _social->events.listen(MobileSocialEvents::SOCIAL_API_INITIALIZED, self,
                           [](Mobile& m, std::string_view, SocialNetworkChange& change) {
                               m.onSocialNetworkChanged(change);
                           });
    _social->events.listen(MobileSocialEvents::SOCIAL_API_NOT_INITIALIZED, self,
                           &Mobile::onSocialNetworkFailed);
    NetworkCheckerService::getInstance()->events.listen(
        MobileEvents::INTERNET_AVAILABLE_CHANGED, self,
        [](Mobile& m, std::string_view, bool& online) { m.onInternetChanged(online); });

    _stage->activated().add(Callback<>(self, &Mobile::onActivate));
    _stage->deactivated().add(Callback<>(self, &Mobile::onDeactivate));
    // Only out of focus, the player may never come back: write what is stored.
    _stage->focusLost().add(Callback<>(self, [] { SharedObjectModel::flushData(); }));
}

// Unsubscribes first, so this runs for one report. The flag is set before the gate and
// checkReady(), which both read it.
void Mobile::onDeviceModelReady() {
    Log::info("Mobile :: onDeviceModelReady");
    _device->events.stopListenAll(this);
    _deviceReported = true;
    events.dispatch(MobileEvents::DEVICE_MANAGER_INITIALIZED);
    pushStartGate();
    checkReady();
}

void Mobile::onGameServiceReport(bool initialized, const std::string& reason) {
    Log::info("Mobile :: onGameServiceReport :: " +
              (initialized ? std::string("initialized") : "failed: " + reason));
    // Later reports, after an internet change, are the game service's own business.
    _gameService->events.stopListenAll(this);
    _gameServiceReported = true;
    if (initialized) {
        pushStartGate();
        events.dispatch(MobileEvents::GAME_SERVICE_INITIALIZED);
    } else {
        // Listeners take the text as a mutable reference, so the const reason is copied into a
        // local they may alter.
        std::string relayed = reason;
        events.dispatch(MobileEvents::GAME_SERVICE_INITIALIZE_FAILED, relayed);
    }
    // Comes last, so listeners hear the game service's outcome before MOBILE_INITIALIZED. A
    // failure does not hold readiness back.
    checkReady();
}

// Called after each report; the first finds the other flag unset and returns. _initialized is set
// before the dispatch, so listeners already see isInitialized() as true and a nested call cannot
// announce twice.
void Mobile::checkReady() {
    if (!bothReported() || _initialized) return;
    _initialized = true;
    Log::info("Mobile :: ready all - MOBILE_INITIALIZED");
    events.dispatch(MobileEvents::MOBILE_INITIALIZED);
}

// May be called at any point after the services are made: it does nothing while the push service
// is connecting or once it is initialised. Waiting for both reports also means
// addPushUploadFields() may read the game service's name.
void Mobile::pushStartGate() {
    if (_push->isInitialized() || _push->isConnecting() || !bothReported()) return;
    _push->initialize();
}

bool Mobile::canRestorePreviousSocialNetwork() const {
    return storedNetwork() != SocialManager::NO_SOCIAL_API;
}

void Mobile::restorePreviousSocialNetwork() {
    if (!canRestorePreviousSocialNetwork()) {
        // This path does not authorise, so the caller asks canRestorePreviousSocialNetwork() first
        // and calls authorize() itself when there is nothing to restore.
        Log::warn("Mobile :: restorePreviousSocialNetwork :: cannot restore previous session!");
        return;
    }
    const std::string code = storedNetwork();
    if (NetworkCheckerService::getInstance()->hasInternet()) {
        // Armed before the switch, because the outcome may arrive while switchApiTo() is still
        // running.
        _restoreWatch = true;
        if (!_social->switchApiTo(code)) {
            // A switch that never starts reports nothing: the start goes on without it.
            Log::warn("Mobile :: restorePreviousSocialNetwork :: the switch was refused");
            _restoreWatch = false;
            authorize();
        }
        return;
    }
    // Without internet no switch is tried. A change is built from the stored code and user id and
    // sent through the same handler as a live one, so the server can go on with that identity.
    SocialNetworkChange offline{.socOffline = true,
                                .soc = code,
                                .uid = SharedObjectModel::getText(FILE_UINFO, KEY_LAST_UID)};
    onSocialNetworkChanged(offline);
}

void Mobile::authorize() {
    _server->authorize();
}

// Handles both live and offline changes. The manager describes the network for a live change; for
// an offline one it has not switched, so code and id come from the change itself.
void Mobile::onSocialNetworkChanged(SocialNetworkChange& change) {
    _restoreWatch = false;
    const bool offline = change.socOffline;
    const std::string code = offline ? change.soc : _social->socialNetwork();
    const std::string uid = offline ? change.uid : _social->userID();
    _social->isSocOffline = offline && code != SocialManager::NO_SOCIAL_API;
    if (offline) {
        Log::info("Mobile :: onSocialNetworkChanged :: [OFFLINE] " + code);
        _server->onSocialNetworkOfflineChanged(code, uid);
    } else {
        Log::info("Mobile :: onSocialNetworkChanged :: " + SocialManager::knownCodeOr(code));
        _server->onSocialNetworkChanged();
    }
    LanguageManager::onSocialNetworkChanged(_social->getLanguage());
    // The token goes out again because its upload carries the network and user id, which have just
    // changed. This needs a real network, a live change and a push service that started
    // successfully.
    if (!_social->isNoSocialNetwork() && !offline && _push->isInitializedSuccessfully() &&
        bothReported()) {
        _push->sendPushTokenToServer();
    }
    // An offline change is not stored, so the last live network remains for the next start.
    if (!offline) {
        // Only a network's own code is stored: the code names a save file and goes to the server.
        const std::string stored = SocialManager::knownCodeOr(_social->socialNetwork());
        SharedObjectModel::setSetting(FILE_UINFO, KEY_LAST_NET, stored);
        SharedObjectModel::setSetting(
            FILE_UINFO, KEY_LAST_UID,
            stored == SocialManager::NO_SOCIAL_API ? std::string() : _social->userID());
    }
    events.dispatch(MobileSocialEvents::SOCIAL_API_INITIALIZED, change);
}

void Mobile::onSocialNetworkFailed() {
    events.dispatch(MobileSocialEvents::SOCIAL_API_NOT_INITIALIZED);
    // Reads and clears the watch in one step: the first failure after a restore authorises, a
    // repeated one does not. A failed switch outside a restore is just relayed.
    if (std::exchange(_restoreWatch, false)) authorize();
}

void Mobile::onInternetChanged(bool online) {
    // Set before the server and the listeners are told, so what they read from the social manager
    // is current. With no network chosen the flag stays false even offline.
    _social->isSocOffline = !online && !_social->isNoSocialNetwork();
    _server->onInternetStatusChanged();
    // Both checks run on going offline as well; the new state is not passed to them.
    _gameService->checkInitizalizeOnOnline();
    _push->checkInitizalizeOnOnline();
    events.dispatch(MobileEvents::INTERNET_AVAILABLE_CHANGED, online);
}

void Mobile::onActivate() {
    // The method is public and may be called before initialize() has made the push service.
    if (_push) _push->onNativeAppActivated();
}

void Mobile::onDeactivate() {
    // Storage is written first and does not depend on the push service, so it happens even before
    // initialize().
    SharedObjectModel::flushData();
    if (_push) _push->onNativeAppDeactivated();
}

// Rounds the hours behind UTC, then flips the sign, so an exact half goes to the lower number: 330
// gives floor(-5.5 + 0.5) = -5 and returns 5; -210 gives floor(3.5 + 0.5) = 4 and returns -4. 345
// is past the half and returns 6.
int Mobile::timeZoneHours(int offsetMinutes) {
    const double behind = -offsetMinutes;
    return -static_cast<int>(std::floor(behind / 60 + 0.5));
}

// Optional values are left out instead of being sent empty: the advertising id, the game service's
// name and the level have no key when there is nothing to send.
void Mobile::addPushUploadFields(PushUploadFields& fields) const {
    fields["vtr_id"] = UserIdentification::vtrID();
    const std::string& advertising = UserIdentification::advertisingID();
    if (!advertising.empty()) fields["advertising_id"] = advertising;
    fields["isint"] = _config && _config->isInternational ? "1" : "0";
    fields["ln"] = LanguageManager::getPushNotificationsLanguage();
    fields["tz"] = std::to_string(timeZoneHours(Loop::main().localOffsetMinutes()));
    fields["device"] = _config ? _config->platform : std::string();
    // The game service's name is a first choice; with a social network active, the first name
    // below overwrites it.
    if (_gameServiceReported && !_gameService->name().empty()) {
        fields["name"] = _gameService->name();
    }
    const bool noNetwork = _social->isNoSocialNetwork();
    fields["snname"] = SocialManager::knownCodeOr(_social->socialNetwork());
    // Without a network the upload carries the fixed id "1" in place of a user id.
    fields["uid"] = noNetwork ? "1" : _social->userID();
    if (!noNetwork) {
        // The pointer is used without a test, so the user's own record must be loaded by the time
        // a network counts as active.
        const SocialUserPtr& me = SocialFriendsManager::instance().me();
        fields["name"] = me->firstName;
        fields["sex"] = me->gender;
        fields["birthday"] = me->birthday;
    }
    const nlohmann::json& save = _server->getOfflineSave();
    const std::string& profile = _config->userModelProfileFieldName;
    // Each step is tested before it is read, because operator[] on a const json value must not be
    // given a missing key. A save without a profile object or level adds no "l".
    if (save.is_object() && save.contains(profile) && save[profile].is_object() &&
        save[profile].contains("level")) {
        const nlohmann::json& level = save[profile]["level"];
        // A string is taken as it is, because dump() would put quotes round it; the number 12
        // becomes "12" through dump().
        fields["l"] = level.is_string() ? level.get<std::string>() : level.dump();
    }
}

}  // namespace trivok
