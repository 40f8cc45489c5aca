#pragma once
// The game-server client as start-up needs it: it owns the player's local saves and authorises the
// player. Every authorisation ends in "mobile_authorized"; with no internet or no social network it
// is answered here, from the local save, and nothing is sent.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/EventBus.hpp"

namespace trivok {

class DeviceManager;
class GameServerRequest;
class GameService;
struct MobileConfigVO;
class OfflineGameModel;
class SocialManager;

class GameServerManager : public std::enable_shared_from_this<GameServerManager> {
  public:
    explicit GameServerManager(std::shared_ptr<MobileConfigVO> config);
    virtual ~GameServerManager();
    GameServerManager(const GameServerManager&) = delete;
    GameServerManager& operator=(const GameServerManager&) = delete;

    void init(std::shared_ptr<DeviceManager> device, std::shared_ptr<SocialManager> social,
              std::shared_ptr<GameService> gameService);
    void authorize();

    // The live current save, created when empty.
    nlohmann::json& getOfflineSave();
    // Copies the entries of `data` into the current save; announces it when `notify`.
    void saveOfflineSave(const nlohmann::json& data, bool flush = false, bool notify = true);

    [[nodiscard]] const std::string& socialNetworkCode() const { return _socialNetworkCode; }

    // MOBILE_AUTHORIZED and MOBILE_GAMESAVE_UPDATED of MobileEvents.
    EventBus events;

  protected:
    OfflineGameModel& offline();
    // Adds the client's entries to a new save.
    virtual void onNewOfflineSaveCreated(nlohmann::json& save);
    // Answers a request on this computer; only "auth" has a local answer here.
    virtual void emulateResponseOnOffline(GameServerRequest& request);
    void onAuthorized(GameServerRequest& request);

    std::shared_ptr<MobileConfigVO> _config;
    std::shared_ptr<DeviceManager> _device;
    std::shared_ptr<SocialManager> _social;
    std::shared_ptr<GameService> _gameService;
    std::string _socialNetworkCode = "no";
    std::string _socialNetworkCodeAuthorized;

  private:
    // Made at first use, so that the subclass's new-save entries apply.
    std::unique_ptr<OfflineGameModel> _offlineGameModel;
};

}  // namespace trivok
