#pragma once
// What the system manager tells the application about the platform: the player's save after each
// authorisation and each save update, and the internet and social-network notices.

#include <nlohmann/json_fwd.hpp>

namespace trivok {

class ISystemManagerListener {
  public:
    virtual ~ISystemManagerListener() = default;
    // The save (the data of the authorisation answer), or null when the answer had none.
    virtual void onAuthorized(const nlohmann::json& save) = 0;
    virtual void onInternetAvailableChanged(bool online) = 0;
    virtual void onSocialNetworkChanging() = 0;
    virtual void onSocialNetworkChanged() = 0;
    virtual void onSocialNetworkFailed() = 0;
    virtual void onGameSaveUpdated(const nlohmann::json& save) = 0;
};

}  // namespace trivok
