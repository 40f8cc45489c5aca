#pragma once
// The game service as the rest of the game sees it: sign-in at start-up (only once the player
// has asked for it in some run) or from the main screen's buttons, guarded by a time-out and
// reported once; the player's id and name kept in "uinfo"; scores and achievements passed on.
// On this computer every platform's service is the local profile (LocalGameProfile).

#include <memory>
#include <string>

#include "framework/core/EventBus.hpp"
#include "platform/loop/Callback.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class IGameService;
struct MobileConfigVO;

class GameService : public std::enable_shared_from_this<GameService> {
  public:
    // The implementation by the configuration's platform; none for an unknown platform. Without
    // a configuration: the local profile, no time-out.
    explicit GameService(std::shared_ptr<MobileConfigVO> config = {},
                         std::shared_ptr<IGameService> implementation = {});
    ~GameService();

    // The start-up sign-in. Throws std::logic_error while it runs or once it has reported.
    void initialize();
    // Sign-in asked by the player; `done` hears the outcome once.
    void login(Callback<bool> done);
    // A new start-up sign-in after an internet change, while the service counts as offline.
    void checkInitizalizeOnOnline();

    // Calls back with success once the start-up sign-in has reported, never inside this call.
    void start(Callback<bool> ready);

    [[nodiscard]] bool isSupported() const;
    [[nodiscard]] bool authenticated() const;
    [[nodiscard]] bool isConnecting() const;
    [[nodiscard]] bool isInitialized() const { return _hasDispatchedReady; }
    [[nodiscard]] bool isOffline() const { return _offline; }
    [[nodiscard]] std::string uid() const;
    // The player's name from the last sign-in; empty before one and for the local profile.
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] bool autoLogin() const;
    void setAutoLogin(bool on);

    bool showLeaderboard(const std::string& id = {});
    bool showAchievements();
    bool submitScore(int score, const std::string& id = {});
    bool unlockAchievement(const std::string& id, int value = 100);
    bool incrementAchievement(const std::string& id, int steps = 100);
    void deactivate();

    [[nodiscard]] const std::shared_ptr<IGameService>& implementation() const { return _service; }

    // GAME_SERVICE_INITIALIZED and GAME_SERVICE_INITIALIZE_FAILED.
    EventBus events;

  private:
    void listenToImplementation();
    void stopListening();
    void onSuccess();
    void onFailure(const std::string& reason);
    void onTimeout();
    void armTimeout();
    void cancelTimeout();
    void dispatchReady(bool success, const std::string& data);

    std::shared_ptr<MobileConfigVO> _config;
    std::shared_ptr<IGameService> _service;
    bool _hasDispatchedReady = false;
    bool _offline = true;
    TimerId _hInitTimeout;
    Callback<bool> _onLoginCompleted;
};

}  // namespace trivok
