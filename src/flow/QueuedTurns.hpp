#pragma once
// The game's turns as commands on the CommandsManager: the commands each kind of turn runs, and
// the first command of a game (the online game's set-up, then the start or, for a restored game,
// the next move).

#include "model/GameTurns.hpp"

namespace trivok {

class QueuedTurns final : public GameTurns {
  public:
    void seed(ModelGameXXBase& game) override;
    void nextMove(ModelGameXXBase& game) override;
    void clear(ModelGameXXBase& game) override;
    [[nodiscard]] bool turnBegun(const ModelGameXXBase& game) const override;
};

}  // namespace trivok
