#pragma once
// The game's own server client: keeps the player's rating in the local save and wraps the local
// authorisation answer the way the server answers ({"data": save, "result": "success"}).

#include "framework/core/net/GameServerManager.hpp"

namespace trivok {

class BaseGameModel;

class MyServerManager : public GameServerManager {
  public:
    using GameServerManager::GameServerManager;

    // Writes the model's rating into the profile of the local save, writes the file at once and
    // announces the save.
    void saveGameModelData(const BaseGameModel& model);

  protected:
    void onNewOfflineSaveCreated(nlohmann::json& save) override;
    void emulateResponseOnOffline(GameServerRequest& request) override;
};

}  // namespace trivok
