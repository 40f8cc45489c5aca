/*
 * Runs two separate flows: remote registration and local notifications. An attempt begun by
 * initialize ends in report through a token, a refusal, an early check or the time-out, and the
 * first of these wins. A token is stored and uploaded even when its attempt has already reported.
 * Local notifications need initializeLocalPushes first; after that, going to the background lets
 * each setting schedule itself and coming back cancels them. Callbacks into the service go through
 * weak or shared pointers, so it must be owned by a shared_ptr.
 */
#include "framework/mobile/model/service/MobilePushService.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/net/HttpClient.hpp"

namespace trivok {

namespace {
// This computer's halves: no remote pushes, no local notifications.
class NoPushRegistration final : public PushRegistration {
  public:
    [[nodiscard]] bool isSupported() const override { return false; }
    // Calls neither handler; initialize stops at isSupported before it gets here.
    void registerDevice(std::function<void(const std::string&)>, std::function<void()>) override {}
};

class NoLocalNotifications final : public LocalNotifications {
  public:
    [[nodiscard]] bool isSupported() const override { return false; }
    void schedule(int, int, const std::string&, const std::string&) override {}
    void cancelAll() override {}
};
}  // namespace

// The scheduler is stored before the trigger runs, so the owner may call schedule from inside the
// trigger or later, once it knows the text.
void LocalPushSetting::callTriggerUserCallback(Scheduler scheduler) {
    _scheduler = std::move(scheduler);
    try {
        if (_onTrigger) _onTrigger(code, *this);
    } catch (const std::exception& e) {
        Log::error("LocalPushSetting :: callTriggerUserCallback :: ", e.what());
    }
}

void LocalPushSetting::schedule(std::string newTitle, std::string newMessage, int seconds) {
    title = std::move(newTitle);
    message = std::move(newMessage);
    timeoutSecond = seconds;
    if (_scheduler) _scheduler(*this);
}

MobilePushService::MobilePushService(std::shared_ptr<MobileConfigVO> config,
                                     std::shared_ptr<PushRegistration> registration,
                                     std::shared_ptr<LocalNotifications> local)
    : _config(std::move(config)),
      _registration(registration ? std::move(registration)
                                 : std::make_shared<NoPushRegistration>()),
      _local(local ? std::move(local) : std::make_shared<NoLocalNotifications>()) {}

bool MobilePushService::hasInternet() const {
    return NetworkCheckerService::getInstance()->hasInternet();
}

void MobilePushService::initialize() {
    if (_reported) throw std::logic_error("MobilePushService is already initiazed");
    if (_connecting) throw std::logic_error("MobilePushService is connection right now");
    _connecting = true;
    // Without a configuration this binds to an empty temporary that lives as long as the
    // reference, and the platform check below then reports unknown_platform.
    const std::string& platform = _config ? _config->platform : std::string();
    if (platform != Platform::ANDROID && platform != Platform::IOS &&
        platform != Platform::AMAZON) {
        report(false, "unknown_platform");
        return;
    }
    if (platform == Platform::ANDROID && _config->pushGCMProjectID.empty()) {
        report(false, "pushGCMProjectID_not_set");
        return;
    }
    if (!_registration->isSupported()) {
        report(false, UNSUPPORTED);
        return;
    }
    // The handlers hold the service weakly: the service owns the registration, and a strong
    // reference kept there would form a cycle that never frees either.
    const auto self = weak_from_this();
    _registration->registerDevice(
        [self](const std::string& token) {
            if (const auto push = self.lock()) push->onToken(token);
        },
        [self] {
            if (const auto push = self.lock()) push->onRefused();
        });
    // Checked after registering, so a token that arrives later still reaches onToken although this
    // attempt has already failed.
    if (!hasInternet()) {
        report(false, "no_network_yet");
        return;
    }
    // Never cancelled: once an attempt has reported, a late time-out is dropped.
    Loop::main().setTimeout(WAIT_INIT_TIMEOUT,
                            Callback<>(shared_from_this(), [](MobilePushService& push) {
                                push.report(false, "wait_init_timeout");
                            }));
}

// _offline clears only when a token arrives, so a failed attempt can be repeated. _reported has to
// be reset first because initialize throws while it is set.
void MobilePushService::checkInitizalizeOnOnline() {
    if (_connecting || !_offline) return;
    _reported = false;
    initialize();
}

void MobilePushService::report(bool success, const std::string& data) {
    if (_reported) return;
    // Both flags change before any event goes out, so listeners find the attempt finished, and a
    // second outcome, such as a time-out after a token, stops at the check above.
    _reported = true;
    _connecting = false;
    if (success) {
        std::string token = data;
        events.dispatch(MobilePushEvents::PUSH_SERVICE_INITIALIZED, token);
        events.dispatch(MobilePushEvents::PUSH_TOKEN_RECEIVED, token);
    } else {
        Log::info("MobilePushService :: initialize failed ::", data);
        std::string reason = data;
        events.dispatch(MobilePushEvents::PUSH_SERVICE_INITIALIZE_FAILED, reason);
    }
}

// The upload starts before report, so with an address configured PUSH_TOKEN_SENDING comes ahead of
// PUSH_SERVICE_INITIALIZED and PUSH_TOKEN_RECEIVED.
void MobilePushService::onToken(const std::string& token) {
    _offline = false;
    _token = token;
    sendPushTokenToServer();
    // After a failure or a time-out the attempt has reported already: the token is only kept.
    report(true, token);
}

void MobilePushService::onRefused() {
    report(false, "refused");
    // Sent even when report dropped the refusal because the attempt had already ended.
    events.dispatch(MobilePushEvents::PUSH_TOKEN_FAILED);
}

void MobilePushService::sendPushTokenToServer() {
    const std::string url =
        _config ? _config->getConfigJSONSetting("mobile_save_token_url", "").value() : "";
    if (url.empty()) {
        Log::warn(
            "WARNING! MobilePushService :: sendPushTokenToServer :: token url is not set in "
            "JSON-config");
        return;
    }
    if (_uploads > 0) Log::info("MobilePushService :: sendPushTokenToServer :: replaces an upload");
    std::map<std::string, std::string> fields{{"token", _token}};
    events.dispatch(MobilePushEvents::PUSH_TOKEN_SENDING, fields);
    // Listeners have heard PUSH_TOKEN_SENDING by now, but offline no request follows and
    // PUSH_TOKEN_SENT does not come.
    if (!hasInternet()) return;
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.form = std::move(fields);
    // Each upload takes the next number. If upload 2 starts while 1 is in flight, the answer to 1
    // finds _uploads at 2 and is dropped; the answer to 2 dispatches PUSH_TOKEN_SENT, whether it
    // succeeded or failed.
    const int number = ++_uploads;
    HttpClient::instance().send(
        request,
        Callback<const HttpResponse&>(
            shared_from_this(), [number](MobilePushService& push, const HttpResponse& answer) {
                // A later upload replaced this one: its answer is dropped unheard.
                if (number != push._uploads) return;
                Log::info("MobilePushService :: token upload ::", answer.ok() ? "sent" : "failed");
                push.events.dispatch(MobilePushEvents::PUSH_TOKEN_SENT);
            }));
}

void MobilePushService::initializeLocalPushes() {
    if (!_local->isSupported()) {
        Log::info("MobilePushService :: initializeLocalPushes :: local notifications unsupported");
        return;
    }
    try {
        // Clears notifications left from earlier. _localSupported is set only if this succeeds;
        // after an exception it stays false and the other local-push methods leave _local alone.
        _local->cancelAll();
        _localSupported = true;
    } catch (const std::exception& e) {
        Log::error("MobilePushService :: initializeLocalPushes :: ERROR: ", e.what());
    }
}

bool MobilePushService::isLocalPushEnabled() const {
    // Only the text "0" means off; any other stored text counts as on.
    return SharedObjectModel::getText(SharedObjectModel::FILE_UINFO, "localpush", "1") != "0";
}

void MobilePushService::setLocalPushEnabled(bool on) {
    SharedObjectModel::setSetting(SharedObjectModel::FILE_UINFO, "localpush", on ? "1" : "0");
    if (!on && _localSupported) _local->cancelAll();
}

void MobilePushService::onNativeAppDeactivated() {
    if (!_localSupported || !isLocalPushEnabled()) return;
    // Each setting keeps its scheduler and, being shared, may outlive the service; the weak
    // pointer turns a late schedule call into a no-op.
    const auto self = weak_from_this();
    for (const auto& setting : pushLocalSettings) {
        if (!setting) continue;
        setting->callTriggerUserCallback([self](LocalPushSetting& s) {
            if (const auto push = self.lock()) push->scheduleSetting(s);
        });
    }
}

void MobilePushService::scheduleSetting(LocalPushSetting& setting) {
    // Checked again because a setting can call its scheduler long after the trigger, when the
    // player may have switched local pushes off.
    if (!_localSupported || !isLocalPushEnabled()) return;
    if (setting.timeoutSecond <= 0) {
        Log::warn("MobilePushService :: onSheldueCallback :: invalid timeout for '" +
                  std::to_string(setting.code) +
                  "' ! timeoutSecond = " + std::to_string(setting.timeoutSecond));
        return;
    }
    _local->schedule(setting.code, setting.timeoutSecond, setting.title, setting.message);
}

void MobilePushService::onNativeAppActivated() {
    // The player is back in the game, so pending reminders are withdrawn.
    if (_localSupported) _local->cancelAll();
}

}  // namespace trivok
