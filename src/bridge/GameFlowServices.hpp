#pragma once
// What the engine bridge needs of the game flow, as narrow interfaces that the game flow's own
// classes implement: the game model's opening books, a seat's strength and clock, and the command
// queue that sequences the turns.

#include <functional>
#include <memory>
#include <string>

namespace trivok {

class OpeningsModel;

// The application's game model, as far as the books go.
class GameOpenings {
  public:
    virtual ~GameOpenings() = default;
    // The root of the loaded books, one child per game form; none before they are loaded.
    [[nodiscard]] virtual std::shared_ptr<OpeningsModel> openings() const = 0;
};

// A seat of the current game.
class PlayerSeat {
  public:
    virtual ~PlayerSeat() = default;
    [[nodiscard]] virtual bool isAI() const = 0;
    // The computer's strength, 0 to 1.
    [[nodiscard]] virtual double aiDifficult() const = 0;
    // Seconds left on the seat's clock, rounded; -1 when the game has no clocks.
    [[nodiscard]] virtual int timeSecondsRemainsInt() const = 0;
};

// The game's command queue: turns run as commands, one at a time.
class CommandQueue {
  public:
    using Command = std::function<void()>;
    virtual ~CommandQueue() = default;
    // Queues a pause (when above 0 ms), the command, then a pause, and starts the next command
    // when none is running.
    virtual void add(std::string name, Command command, int pauseBeforeMs = 0,
                     int pauseAfterMs = 0) = 0;
    // Drops every queued command and cancels the running one.
    virtual void clear() = 0;
};

}  // namespace trivok
