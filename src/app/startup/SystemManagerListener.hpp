#pragma once
// The game's listener of the system manager: it copies the player's saved profile into the game
// model after every authorisation and every save update.

#include "framework/core/listener/ISystemManagerListener.hpp"

namespace trivok {

class SystemManagerListener : public ISystemManagerListener {
  public:
    void onAuthorized(const nlohmann::json& save) override;
    void onInternetAvailableChanged(bool) override {}
    void onSocialNetworkChanging() override {}
    void onSocialNetworkChanged() override {}
    void onSocialNetworkFailed() override {}
    void onGameSaveUpdated(const nlohmann::json& save) override;
};

}  // namespace trivok
