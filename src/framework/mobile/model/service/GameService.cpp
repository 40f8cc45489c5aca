/*
 * Puts one front before the platform's game service and turns its sign-in into a single ready
 * event plus an optional login callback. initialize and login both listen to the implementation
 * and arm a timeout; success, failure or timeout then stops the listening and ends in
 * dispatchReady. The _hasDispatchedReady flag keeps the event from being raised twice, and
 * _offline remembers a failure without internet so that the start can be tried again. Objects must
 * be owned by a shared_ptr, since the callbacks are made with shared_from_this.
 */
#include "framework/mobile/model/service/GameService.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/service/LocalGameProfile.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

namespace {
constexpr std::string_view UINFO = SharedObjectModel::FILE_UINFO;

// A missing configuration counts as a phone platform and gets the local profile; any platform but
// the three named gets no service, which is why the methods here test _service for null.
std::shared_ptr<IGameService> serviceFor(const MobileConfigVO* config) {
    if (config && config->platform != Platform::ANDROID && config->platform != Platform::IOS &&
        config->platform != Platform::AMAZON) {
        return nullptr;
    }
    return std::make_shared<LocalGameProfile>();
}
}  // namespace

GameService::GameService(std::shared_ptr<MobileConfigVO> config,
                         std::shared_ptr<IGameService> implementation)
    : _config(std::move(config)),
      _service(implementation ? std::move(implementation) : serviceFor(_config.get())) {
    if (_service) _service->autoLogin = autoLogin();
}

GameService::~GameService() = default;

// The configuration's switch wins: setAutoLogin(false) has no effect on this answer while
// gameServiceAutologin is set.
bool GameService::autoLogin() const {
    return (_config && _config->gameServiceAutologin) ||
           SharedObjectModel::getFlag(UINFO, "gs_autologin", false);
}

void GameService::setAutoLogin(bool on) {
    SharedObjectModel::setSetting(UINFO, "gs_autologin", on);
    SharedObjectModel::flushData(UINFO);
}

bool GameService::isSupported() const {
    return _service && _service->isSupported();
}
bool GameService::authenticated() const {
    return _service && _service->authenticated;
}
bool GameService::isConnecting() const {
    return _service && _service->isConnecting;
}
std::string GameService::uid() const {
    return _service ? _service->uid : std::string();
}
const std::string& GameService::name() const {
    // The method returns a reference, so the empty name needs an object that outlives the call.
    static const std::string none;
    return _service ? _service->name : none;
}

void GameService::start(Callback<bool> ready) {
    // Both outcomes end the start: the facade waits for an answer, not for a success.
    events.listen(MobileEvents::GAME_SERVICE_INITIALIZED, shared_from_this(),
                  [ready](GameService&) { ready(true); });
    events.listen(MobileEvents::GAME_SERVICE_INITIALIZE_FAILED, shared_from_this(),
                  [ready](GameService&, std::string_view, std::string&) { ready(false); });
    // The start is left to the loop, so the caller has returned before `ready` can be called.
    Loop::main().setTimeout(0, Callback<>(shared_from_this(), &GameService::initialize));
}

void GameService::initialize() {
    if (isConnecting()) throw std::logic_error("GameService is initiazing right now!");
    // An answer, good or bad, closes the start; checkInitizalizeOnOnline clears the flag before it
    // calls here again.
    if (_hasDispatchedReady) throw std::logic_error("GameService is already initialized");
    if (!isSupported()) {
        dispatchReady(false, "not_supported");
        return;
    }
    // The timer and the listeners are in place before the service starts, so an answer given
    // inside its initialize call is heard and cancels the timer.
    armTimeout();
    listenToImplementation();
    _service->leaderboard = _config ? _config->achievementsDefaultLeaderboardName : "";
    _service->initialize();
}

void GameService::login(Callback<bool> done) {
    // Stored before the outcome is known, so a failed login also leaves automatic login on.
    setAutoLogin(true);
    _onLoginCompleted = std::move(done);
    if (!_service) {
        dispatchReady(false, "not_supported");
        return;
    }
    listenToImplementation();
    armTimeout();
    if (!_service->isSupported()) {
        // The listeners and the timer are already set at this point, and onFailure removes both;
        // dispatchReady alone would leave them behind.
        onFailure("not_supported");
        return;
    }
    _service->login();
}

void GameService::checkInitizalizeOnOnline() {
    // Retries only after a failure that came while there was no internet; a success clears
    // _offline and ends the retries.
    if (!isSupported() || isConnecting() || !_offline) return;
    _hasDispatchedReady = false;
    initialize();
}

void GameService::listenToImplementation() {
    const auto self = shared_from_this();
    _service->events.listen(MobileEvents::GAME_SERVICE_INITIALIZED, self, &GameService::onSuccess);
    _service->events.listen(
        MobileEvents::GAME_SERVICE_INITIALIZE_FAILED, self,
        [](GameService& front, std::string_view, std::string& reason) { front.onFailure(reason); });
}

void GameService::stopListening() {
    if (_service) _service->events.stopListenAll(this);
}

void GameService::armTimeout() {
    // A new attempt replaces the timer of the one before, so an old limit cannot cut it short. A
    // limit of zero or less means waiting without end.
    cancelTimeout();
    const int limit = _config ? _config->gameServiceInitializingTimeout : 0;
    if (limit <= 0) return;
    _hInitTimeout =
        Loop::main().setTimeout(limit, Callback<>(shared_from_this(), &GameService::onTimeout));
}

void GameService::cancelTimeout() {
    if (_hInitTimeout.valid()) Loop::main().clearTimer(_hInitTimeout);
    _hInitTimeout = {};
}

void GameService::onSuccess() {
    stopListening();
    _offline = false;
    cancelTimeout();
    // An empty identifier does not overwrite the stored one. The alias entries below are written
    // only when there is a name.
    if (!_service->uid.empty()) SharedObjectModel::setSetting(UINFO, "gs_id", _service->uid);
    Log::info("GameService :: signed in ::", _service->name.empty() ? "(no alias)" : "alias");
    if (!_service->name.empty()) {
        SharedObjectModel::setSetting(UINFO, "aliasName", _service->name);
        SharedObjectModel::setSetting(UINFO, "gsName", _service->name);
        SharedObjectModel::setSetting(UINFO, "gsID", _service->uid);
    }
    // The sign-in is remembered even when the run ends in a crash.
    SharedObjectModel::flushData(UINFO);
    dispatchReady(true, {});
}

void GameService::onFailure(const std::string& reason) {
    stopListening();
    _offline = !NetworkCheckerService::getInstance()->hasInternet();
    cancelTimeout();
    dispatchReady(false, reason);
}

void GameService::onTimeout() {
    // The timer has just fired, so its handle is only forgotten, not cleared.
    _hInitTimeout = {};
    // Listening stops before the cancel, so a failure event raised by cancelInitialize would not
    // be taken for a second outcome.
    stopListening();
    if (_service) _service->cancelInitialize();
    dispatchReady(false, "timeout");
}

void GameService::dispatchReady(bool success, const std::string& data) {
    Log::info("GameService :: dispatchReady ::", success, data);
    if (!_hasDispatchedReady) {
        // Set before the dispatch, so a listener that leads back here does not raise the event
        // again.
        _hasDispatchedReady = true;
        if (success) {
            events.dispatch(MobileEvents::GAME_SERVICE_INITIALIZED);
        } else {
            // The event hands its payload to listeners as a changeable reference, so they get a
            // copy of the caller's text.
            std::string reason = data;
            events.dispatch(MobileEvents::GAME_SERVICE_INITIALIZE_FAILED, reason);
        }
    }
    // Runs even when the event was raised earlier, so a login after the start still gets its
    // answer. The member is emptied before the call, so a new login begun inside the callback
    // keeps its own callback.
    if (!_onLoginCompleted.empty()) std::exchange(_onLoginCompleted, {})(success);
}

bool GameService::showLeaderboard(const std::string& id) {
    if (!isSupported() || !authenticated()) return false;
    return _service->showLeaderboard(id);
}

bool GameService::showAchievements() {
    if (!isSupported() || !authenticated()) return false;
    return _service->showAchievements();
}

bool GameService::submitScore(int score, const std::string& id) {
    // Unlike the two show methods, this and the achievement calls below leave the sign-in check to
    // the service; false covers both a refusal and having no service.
    if (!_service || !_service->submitScore(score, id)) {
        Log::warn("GameService :: submitScore refused ::", id);
        return false;
    }
    return true;
}

bool GameService::unlockAchievement(const std::string& id, int value) {
    if (!_service || !_service->unlockAchievement(id, value)) {
        Log::warn("GameService :: unlockAchievement refused ::", id);
        return false;
    }
    return true;
}

bool GameService::incrementAchievement(const std::string& id, int steps) {
    if (!_service || !_service->incrementAchievement(id, steps)) {
        Log::warn("GameService :: incrementAchievement refused ::", id);
        return false;
    }
    return true;
}

void GameService::deactivate() {
    if (_service) _service->deactivate();
}

}  // namespace trivok
