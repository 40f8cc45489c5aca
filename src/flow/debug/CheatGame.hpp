#pragma once
// What the developer panel needs of the game being played, as one narrow interface that the game
// flow implements: the engine bridge, the command queue, the seats and the next-player command.

#include <memory>
#include <vector>

namespace trivok {

class CommandQueue;
class EnginesManager;
class PlayerSeat;

class CheatGame {
  public:
    virtual ~CheatGame() = default;
    [[nodiscard]] virtual std::shared_ptr<EnginesManager> engines() const = 0;
    [[nodiscard]] virtual CommandQueue& commands() = 0;
    // The seats in turn order.
    [[nodiscard]] virtual std::vector<std::shared_ptr<PlayerSeat>> seats() const = 0;
    // Queues the command that hands the turn to the player to move, after a pause.
    virtual void queueNextPlayer(int pauseBeforeMs) = 0;
};

}  // namespace trivok
