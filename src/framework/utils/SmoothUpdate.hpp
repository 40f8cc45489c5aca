#pragma once
// Eases a shown number toward its true value over frames: each step closes a tenth of the gap
// times the speed factor, at least one unit, on every eachXFrame-th frame. The rating plate
// counts the player's rating up or down with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace trivok {

class SmoothUpdate {
  public:
    static constexpr double SPEED = 0.1;

    // Where the numbers live. The functions are called only while `owner` lives, so they may
    // reach it through a plain pointer.
    struct Binding {
        std::weak_ptr<void> owner;
        std::function<void(std::int32_t)> write;  // the destination: the shown whole number
        std::function<double()> base;             // the true value
        // The slow (shown) value; none when the source has none or it is not a number.
        std::function<std::optional<double>()> slow;
        std::function<void(double)> setSlow;
    };

    SmoothUpdate();
    ~SmoothUpdate();
    SmoothUpdate(const SmoothUpdate&) = delete;
    SmoothUpdate& operator=(const SmoothUpdate&) = delete;

    // Stops any easing, makes the first step at once and, unless that finished it, goes on
    // every frame through the frame scheduler.
    void start(Binding binding, double speedFactor = 1, int eachXFrame = 1);
    void stop();
    [[nodiscard]] bool running() const;

  private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace trivok
