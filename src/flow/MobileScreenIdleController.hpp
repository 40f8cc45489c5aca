#pragma once
// Keeps the screen from sleeping during a game for as long as the idle mode allows without a
// touch (mode 0 never, mode 1 for 300 s, mode 2 for 600 s), and lets the system's normal sleep
// apply outside a game and while the application is in the background. The check runs once, when
// the limit is reached, and only while the screen is held awake: an idle game wakes nothing.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/loop/Loop.hpp"

namespace trivok {

class Display;
class GameSessionInfoVO;
class GameSettingsController;

class MobileScreenIdleController : public std::enable_shared_from_this<MobileScreenIdleController> {
  public:
    // Seconds without a sign of presence after which the screen may sleep again, by mode.
    static constexpr std::array<int, 3> stateToSeconds = {60, 300, 600};

    // Applies the stored idle mode, subscribes to the bus ("idle_mode_changed", "tap_screen",
    // "game_mode_change") and to the stage's activation notices (when there is a stage). Lives
    // for the whole run.
    static std::shared_ptr<MobileScreenIdleController> create(
        std::shared_ptr<GameSettingsController> settings, Display* stage);

    // The application went to the background, or came back.
    void onAppDeactivate();
    void onAppActivate();

    [[nodiscard]] int currentIdleMode() const { return _currentIdleMode; }
    [[nodiscard]] bool isInGame() const { return _isInGame; }
    // What was last asked of the system: true for the normal sleep.
    [[nodiscard]] bool canSleep() const { return _canSleep; }

  private:
    void onPresent();
    void onGameModeChange(std::string_view, std::shared_ptr<GameSessionInfoVO>& session);
    void onIdleModeEvent(std::string_view, int& mode);
    void applyIdleMode(int mode, bool fromEvent);
    void onTick();
    // Sets the check for the moment the limit is reached, while the screen is held awake.
    void arm();
    void askSystem(bool canSleep);
    [[nodiscard]] static std::int64_t nowSeconds();

    std::shared_ptr<GameSettingsController> _gameSettings;
    int _currentIdleMode = -1;
    std::int64_t _lastPresentTime = 0;
    TimerId _timer;
    bool _canSleep = true;
    bool _appActive = true;
    bool _isInGame = false;
};

}  // namespace trivok
