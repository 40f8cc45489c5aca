#pragma once
// What the game-service front asks of one platform's service: sign-in, the player, leaderboards
// and achievements. An implementation reports each sign-in attempt once, on its own bus, with
// the two events of MobileEvents.

#include <string>

#include "framework/core/EventBus.hpp"

namespace trivok {

class IGameService {
  public:
    virtual ~IGameService() = default;

    [[nodiscard]] virtual bool isSupported() const = 0;
    // One sign-in attempt; nothing while one runs or once signed in.
    virtual void initialize() = 0;
    // Sign-in asked by the player: allows sign-in from now on and starts an attempt.
    virtual void login() = 0;
    virtual void cancelInitialize() = 0;
    virtual void deactivate() = 0;

    virtual bool showLeaderboard(const std::string& id) = 0;
    virtual bool showAchievements() = 0;
    virtual bool submitScore(int score, const std::string& id) = 0;
    virtual bool unlockAchievement(const std::string& id, int value = 100) = 0;
    virtual bool incrementAchievement(const std::string& id, int steps = 100) = 0;

    bool autoLogin = false;
    bool authenticated = false;
    bool isConnecting = false;
    bool isSignInDeclined = false;
    std::string uid;
    std::string name;
    std::string leaderboard;
    std::string errorReason;

    // GAME_SERVICE_INITIALIZED and GAME_SERVICE_INITIALIZE_FAILED.
    EventBus events;
};

}  // namespace trivok
