#pragma once
// The phone-services facade: the one object through which start-up reaches the device services.
// It makes and starts, in order, the device model, the social manager, the game service and the
// push service (and the rate link); announces once, with MOBILE_INITIALIZED, that the device model
// and the game service have both reported; hands social-network and internet changes to the server
// client; writes every storage file when the application goes to the background; and relays its
// services' events on its own bus.
//
// Every start ends in exactly one authorisation: restoring a stored network that fails, is
// refused or never signs in (its sign-in times out) authorises once with the local save.

#include <functional>
#include <memory>
#include <string>

#include "framework/core/EventBus.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/social/SocialManager.hpp"

namespace trivok {

class DeviceManager;
class Display;
class GameServerManager;
class GameService;
class MobilePushService;
class RateService;
struct MobileConfigVO;

class Mobile : public std::enable_shared_from_this<Mobile> {
  public:
    // How the facade makes its services; an empty one makes the run's own.
    struct Services {
        std::function<std::shared_ptr<DeviceManager>(Display*)> device;
        std::function<std::shared_ptr<GameService>(std::shared_ptr<MobileConfigVO>)> gameService;
        std::function<std::shared_ptr<MobilePushService>(std::shared_ptr<MobileConfigVO>)> push;
        SocialManager::ApiFactory socialApis;
    };

    // Throws std::invalid_argument "nativeStage can not be null" without a stage.
    Mobile(Display* stage, std::shared_ptr<GameServerManager> server, Services services = {});
    ~Mobile();
    Mobile(const Mobile&) = delete;
    Mobile& operator=(const Mobile&) = delete;

    // Makes and starts the services; MOBILE_INITIALIZED may come before it returns. Throws
    // std::logic_error once initialised or while initialising, std::invalid_argument without a
    // configuration.
    void initialize(std::shared_ptr<MobileConfigVO> config);
    [[nodiscard]] bool isInitialized() const { return _initialized; }

    [[nodiscard]] const std::shared_ptr<DeviceManager>& deviceManager() const { return _device; }
    [[nodiscard]] const std::shared_ptr<SocialManager>& socialManager() const { return _social; }
    [[nodiscard]] const std::shared_ptr<GameService>& gameService() const { return _gameService; }
    [[nodiscard]] const std::shared_ptr<RateService>& rateService() const { return _rateService; }
    [[nodiscard]] const std::shared_ptr<MobilePushService>& pushService() const { return _push; }

    // Whether an earlier run was tied to one of the four networks ("uinfo", "last_soc_net").
    [[nodiscard]] bool canRestorePreviousSocialNetwork() const;
    void restorePreviousSocialNetwork();
    void authorize();

    void onActivate();
    // Writes every storage file opened so far, then lets the push service schedule its local
    // notifications.
    void onDeactivate();

    // The fields the facade adds to a push-token upload.
    void addPushUploadFields(PushUploadFields& fields) const;
    // Whole hours east of UTC of a zone `offsetMinutes` east, halves rounded east.
    static int timeZoneHours(int offsetMinutes);

    // MOBILE_INITIALIZED and the relays of MobileEvents, MobileSocialEvents and MobilePushEvents.
    EventBus events;

  private:
    void listenToServices();
    void onDeviceModelReady();
    void onGameServiceReport(bool initialized, const std::string& reason);
    void checkReady();
    void pushStartGate();
    void onSocialNetworkChanged(SocialNetworkChange& change);
    void onSocialNetworkFailed();
    void onInternetChanged(bool online);
    [[nodiscard]] bool bothReported() const { return _deviceReported && _gameServiceReported; }

    Display* _stage;
    std::shared_ptr<GameServerManager> _server;
    Services _services;
    std::shared_ptr<MobileConfigVO> _config;
    std::shared_ptr<DeviceManager> _device;
    std::shared_ptr<SocialManager> _social;
    std::shared_ptr<GameService> _gameService;
    std::shared_ptr<RateService> _rateService;
    std::shared_ptr<MobilePushService> _push;
    bool _initializing = false;
    bool _initialized = false;
    bool _deviceReported = false;
    bool _gameServiceReported = false;
    // Armed by a restore with internet: its failure authorises once.
    bool _restoreWatch = false;
};

}  // namespace trivok
