#pragma once
// Push notifications: registers the device for remote pushes, uploads the token it gets, and
// schedules local notifications while the game is in the background. The platform's two halves,
// the remote registration and the local notifications, stand behind interfaces; this computer
// has neither, so both report that they are unsupported, and tests script them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventBus.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

struct MobileConfigVO;

// One local notification that its owner may schedule when the game goes to the background.
class LocalPushSetting {
  public:
    using Trigger = std::function<void(int code, LocalPushSetting& setting)>;
    using Scheduler = std::function<void(LocalPushSetting& setting)>;

    LocalPushSetting(int code, Trigger onTrigger) : code(code), _onTrigger(std::move(onTrigger)) {}

    // Keeps the scheduler and asks the owner; what the owner throws is logged and goes no further.
    void callTriggerUserCallback(Scheduler scheduler);
    // Stores the three and hands the setting to the scheduler, when one is held.
    void schedule(std::string title, std::string message, int timeoutSecond);

    int code;
    std::string title;
    std::string message;
    int timeoutSecond = 0;

  private:
    Trigger _onTrigger;
    Scheduler _scheduler;
};

// The platform's remote-push registration.
class PushRegistration {
  public:
    virtual ~PushRegistration() = default;
    [[nodiscard]] virtual bool isSupported() const = 0;
    // Starts a registration; the token or a refusal arrives later through the two handlers.
    virtual void registerDevice(std::function<void(const std::string& token)> onToken,
                                std::function<void()> onRefused) = 0;
};

// The platform's local notifications.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    [[nodiscard]] virtual bool isSupported() const = 0;
    virtual void schedule(int code, int dueInSeconds, const std::string& title,
                          const std::string& message) = 0;
    virtual void cancelAll() = 0;
};

class MobilePushService : public std::enable_shared_from_this<MobilePushService> {
  public:
    static constexpr Millis WAIT_INIT_TIMEOUT = 5000;
    // The reason this computer gives: it has no push platform.
    static constexpr const char* UNSUPPORTED = "unsupported";

    // Without the two halves, this computer's, which support nothing.
    explicit MobilePushService(std::shared_ptr<MobileConfigVO> config,
                               std::shared_ptr<PushRegistration> registration = {},
                               std::shared_ptr<LocalNotifications> local = {});

    // One registration attempt. Throws std::logic_error while one runs or once it reported.
    void initialize();
    // A new attempt after an internet change, unless one runs or a token came.
    void checkInitizalizeOnOnline();
    [[nodiscard]] bool isInitialized() const { return _reported; }
    [[nodiscard]] bool isInitializedSuccessfully() const { return _reported && !_token.empty(); }
    [[nodiscard]] bool isConnecting() const { return _connecting; }
    [[nodiscard]] bool isOffline() const { return _offline; }
    [[nodiscard]] const std::string& token() const { return _token; }

    // Uploads the token to the configured address ("mobile_save_token_url"); with none, nothing.
    void sendPushTokenToServer();

    void initializeLocalPushes();
    void onNativeAppDeactivated();
    void onNativeAppActivated();
    // "localpush" of "uinfo"; off also cancels what is scheduled.
    [[nodiscard]] bool isLocalPushEnabled() const;
    void setLocalPushEnabled(bool on);
    // What to offer when the game goes to the background; nothing by default.
    std::vector<std::shared_ptr<LocalPushSetting>> pushLocalSettings;

    // MobilePushEvents.
    EventBus events;

  private:
    void report(bool success, const std::string& data);
    void onToken(const std::string& token);
    void onRefused();
    void scheduleSetting(LocalPushSetting& setting);
    [[nodiscard]] bool hasInternet() const;

    std::shared_ptr<MobileConfigVO> _config;
    std::shared_ptr<PushRegistration> _registration;
    std::shared_ptr<LocalNotifications> _local;
    bool _reported = false;
    bool _connecting = false;
    bool _offline = true;
    bool _localSupported = false;
    std::string _token;
    int _uploads = 0;  // the upload in flight is the one of this number
};

}  // namespace trivok
