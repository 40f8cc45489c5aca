#pragma once
// The model of the game being played, as the command queue and its commands see it: the session
// record it was started with, the mirror engine, and the turn's begin. The models of the two game
// forms derive from it.

#include <memory>

#include "core/engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class GameEngine;
class GameSessionInfoVO;

class ModelGameXXBase {
  public:
    virtual ~ModelGameXXBase() = default;

    // The game's mirror engine; none between games.
    [[nodiscard]] virtual GameEngine* engine() const = 0;
    // The seat of `colour` becomes the current mover, its clock starts when `startClock`, and the
    // views hear "turn_cnahged".
    virtual void playerMoveBegin(Colour colour, bool startClock = true) = 0;
    // Copies the seats' places and liveness from the engine.
    virtual void updateDeadOrAlivePlayersInfo() = 0;

    std::shared_ptr<GameSessionInfoVO> gameSessionInfo;
};

}  // namespace trivok
