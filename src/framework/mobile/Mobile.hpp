#pragma once
// The phone-services facade: starts the device model, the social manager and the game service,
// says once when they have all answered, relays their notices, and writes every storage file when
// the application goes to the background.

#include <memory>

#include "framework/core/EventBus.hpp"

namespace trivok {

class DeviceManager;
class GameServerManager;
class GameService;
struct MobileConfigVO;
class Display;
class SocialManager;

class Mobile : public std::enable_shared_from_this<Mobile> {
  public:
    // Throws std::invalid_argument "nativeStage can not be null" without a stage.
    Mobile(Display* stage, std::shared_ptr<GameServerManager> server);
    ~Mobile();
    Mobile(const Mobile&) = delete;
    Mobile& operator=(const Mobile&) = delete;

    // Makes and starts the services; "mobile_initialized" follows once both the device model and
    // the game service have answered.
    void initialize(std::shared_ptr<MobileConfigVO> config);

    [[nodiscard]] const std::shared_ptr<DeviceManager>& deviceManager() const { return _device; }
    [[nodiscard]] const std::shared_ptr<SocialManager>& socialManager() const { return _social; }
    [[nodiscard]] const std::shared_ptr<GameService>& gameService() const { return _gameService; }

    // Whether an earlier run had a social network ("uinfo", "last_soc_net", other than "no").
    [[nodiscard]] bool canRestorePreviousSocialNetwork() const;
    void restorePreviousSocialNetwork();
    void authorize();

    // The application went to the background: every storage file opened so far is written.
    void onDeactivate();
    void onActivate() {}

    // MOBILE_INITIALIZED, INTERNET_AVAILABLE_CHANGED and the social-network notices of
    // MobileEvents.
    EventBus events;

  private:
    void onServiceReady(int which);
    void onInternetChanged(bool& online);

    Display* _stage;
    std::shared_ptr<GameServerManager> _server;
    std::shared_ptr<MobileConfigVO> _config;
    std::shared_ptr<DeviceManager> _device;
    std::shared_ptr<SocialManager> _social;
    std::shared_ptr<GameService> _gameService;
    // Bits of the services that have answered: 1 the device model, 2 the game service.
    int _answered = 0;
    bool _initializedSent = false;
};

}  // namespace trivok
