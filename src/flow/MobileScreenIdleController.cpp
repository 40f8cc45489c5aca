/*
 * Every handler funnels into two helpers: askSystem, which remembers and passes on whether the
 * screen may sleep, and arm, which replaces the one pending timeout. They share the idle mode, the
 * second of the last sign of presence and the in-game and foreground flags. A touch stamps the
 * time and arms again; when the timeout fires, onTick compares the elapsed seconds with the limit
 * and either releases the screen or arms for the rest.
 */
#include "flow/MobileScreenIdleController.hpp"

#include <algorithm>
#include <utility>

#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Log.hpp"
#include "model/GameSettingsController.hpp"
#include "platform/display/Display.hpp"
#include "platform/input/SystemIdle.hpp"

namespace trivok {

std::shared_ptr<MobileScreenIdleController> MobileScreenIdleController::create(
    std::shared_ptr<GameSettingsController> settings, Display* stage) {
    auto self = std::make_shared<MobileScreenIdleController>();
    self->_gameSettings = std::move(settings);
    auto& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_IDLE_MODE_CHANGED, self, &MobileScreenIdleController::onIdleModeEvent);
    // The mode starts at -1, so even a stored mode 0 counts as a change here. No game is on yet,
    // so this call only records the mode.
    self->applyIdleMode(self->_gameSettings->inactiveState(), false);
    if (stage) {
        stage->activated().add({self, &MobileScreenIdleController::onAppActivate});
        stage->deactivated().add({self, &MobileScreenIdleController::onAppDeactivate});
    }
    bus.listen(EVENTS::ev_TAP_SCREEN, self, &MobileScreenIdleController::onPresent);
    bus.listen(EVENTS::ev_GAME_MODE_CHANGE, self, &MobileScreenIdleController::onGameModeChange);
    return self;
}

std::int64_t MobileScreenIdleController::nowSeconds() {
    return Loop::main().now() / 1000;
}

void MobileScreenIdleController::askSystem(bool canSleep) {
    // The platform is called only on a change. The new value is stored before arm runs, because
    // arm reads it.
    if (canSleep == _canSleep) return;
    _canSleep = canSleep;
    systemIdle::setKeepAwake(!canSleep);
    arm();
}

void MobileScreenIdleController::arm() {
    if (_timer.valid()) Loop::main().clearTimer(std::exchange(_timer, TimerId()));
    if (!_isInGame || !_appActive || _canSleep || _currentIdleMode <= 0) return;
    const int limit = stateToSeconds[std::size_t(_currentIdleMode)];
    // With mode 1, a last touch at second 1000 and the loop at 1000400 ms, this gives 1300 * 1000
    // - 1000400 = 299600 ms. A limit already passed gives a negative number, which becomes 0
    // below.
    const Millis due = (_lastPresentTime + limit) * 1000 - Loop::main().now();
    _timer = Loop::main().setTimeout(std::max<Millis>(0, due),
                                     {shared_from_this(), &MobileScreenIdleController::onTick});
}

void MobileScreenIdleController::onPresent() {
    if (!_isInGame) return;
    _lastPresentTime = nowSeconds();
    if (_currentIdleMode > 0) askSystem(false);
    // askSystem arms only when its answer changes, so a touch on a screen already held awake needs
    // this call to move the timeout.
    arm();
}

void MobileScreenIdleController::onGameModeChange(std::string_view,
                                                  std::shared_ptr<GameSessionInfoVO>& session) {
    _isInGame = session != nullptr;
    arm();
    if (!_isInGame) {
        askSystem(true);
    } else if (_currentIdleMode > 0) {
        askSystem(false);
        // The start of a game counts as presence; otherwise the limit would run from a touch in an
        // earlier game.
        onPresent();
    }
}

void MobileScreenIdleController::onIdleModeEvent(std::string_view, int& mode) {
    applyIdleMode(mode, true);
}

void MobileScreenIdleController::applyIdleMode(int mode, bool fromEvent) {
    // A mode outside the table would index past it: it counts as mode 0.
    if (mode < 0 || mode >= int(stateToSeconds.size())) mode = 0;
    if (mode == _currentIdleMode) return;
    _currentIdleMode = mode;
    arm();
    Log::log("MobileScreenIdleController :: onIdleModeChanged :: index ==", mode);
    if (!_isInGame) return;
    if (mode > 0) {
        askSystem(false);
    } else if (fromEvent) {
        askSystem(true);
    }
}

void MobileScreenIdleController::onTick() {
    // The timeout has fired, so its id is dropped before arm could try to clear it.
    _timer = TimerId();
    if (!_appActive || !_isInGame || _currentIdleMode <= 0) return;
    const int limit = stateToSeconds[std::size_t(_currentIdleMode)];
    if (nowSeconds() - _lastPresentTime >= limit) {
        askSystem(true);
    } else {
        arm();
    }
}

void MobileScreenIdleController::onAppDeactivate() {
    askSystem(true);
    _appActive = false;
    arm();
}

void MobileScreenIdleController::onAppActivate() {
    _appActive = true;
    // Coming back counts as a touch: a game gets its full limit again.
    onPresent();
}

}  // namespace trivok
