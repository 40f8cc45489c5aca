#pragma once
// The game flow's part in a game model: the turns run as commands on the flow's queue, which the
// flow makes, seeds and empties for the model. The program gives the main model its turns
// (`MainGameModel::turns`) when it makes it; a model without them plays no turn.

namespace trivok {

class ModelGameXXBase;

class GameTurns {
  public:
    virtual ~GameTurns() = default;
    // Gives `game` an empty queue seeded for the first turn of a new, restored or restarted game.
    virtual void seed(ModelGameXXBase& game) = 0;
    // In place of whatever the queue of `game` held, the next player's move, without a toast.
    virtual void nextMove(ModelGameXXBase& game) = 0;
    // Drops every queued command of `game` and cancels the running one.
    virtual void clear(ModelGameXXBase& game) = 0;
    // Whether a turn of `game` has begun and waits for its mover (not between two turns, where
    // a move is still being applied or the next turn dispatched).
    [[nodiscard]] virtual bool turnBegun(const ModelGameXXBase& game) const = 0;
};

}  // namespace trivok
