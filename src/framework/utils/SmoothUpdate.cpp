/*
 * Runs an easing in a shared State: start() takes the first tick itself and then hands frame() to
 * the frame scheduler, which repeats tick() until it answers false. Both ways of finishing go
 * through clear(), so an idle State holds no binding.
 */
#include "framework/utils/SmoothUpdate.hpp"

#include <algorithm>
#include <cmath>

#include "framework/utils/EnterFramePlayer.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

struct SmoothUpdate::State : std::enable_shared_from_this<SmoothUpdate::State> {
    Binding binding;
    double speed = 1;
    int eachXFrame = 1;
    int counter = 0;
    bool running = false;

    // The tick as registered with the frame scheduler: one owner, one member, so comparable.
    Callback<> frameCallback() { return {shared_from_this(), &State::frame}; }

    void frame() {
        if (running && !tick()) end();
    }

    void end() {
        if (running) EnterFramePlayer::removeFunction(frameCallback());
        clear();
    }

    void clear() {
        binding = Binding{};
        speed = 1;
        eachXFrame = 1;
        counter = 0;
        running = false;
    }

    // Answers false when the easing has ended.
    bool step(double slow) {
        const double base = binding.base();
        const double difference = base - slow;
        const double direction = difference < 0 ? -1 : 1;
        // From 100 toward 150 at speed 1, the gap of 50 gives 5, so 105; from 148 the gap of 2
        // gives 0.2, raised to 1. The min or max below lands on base exactly, which is what lets
        // next != base end the easing.
        const double amount = std::max(1.0, std::fabs(difference) * speed * SPEED) * direction;
        const double next =
            direction > 0 ? std::min(slow + amount, base) : std::max(slow + amount, base);
        binding.setSlow(next);
        binding.write(nearestInt(next));
        return next != base;
    }

    // Answers false when the easing has ended.
    bool tick() {
        // The lock keeps the owner alive until this tick returns, through every call into the
        // binding.
        const std::shared_ptr<void> pinned = binding.owner.lock();
        if (!pinned) return false;
        const std::optional<double> slow = binding.slow();
        if (!slow || std::isnan(*slow)) {
            // With nothing to ease from, the first tick shows the true value at once; a later one
            // just ends.
            if (counter == 0) binding.write(nearestInt(binding.base()));
            return false;
        }
        // With eachXFrame 3, ticks 0, 3 and 6 step; the first tick steps whatever the setting.
        if (counter++ % eachXFrame == 0) return step(*slow);
        return true;
    }
};

SmoothUpdate::SmoothUpdate() : _state(std::make_shared<State>()) {}

SmoothUpdate::~SmoothUpdate() {
    stop();
}

void SmoothUpdate::start(Binding binding, double speedFactor, int eachXFrame) {
    stop();
    State& s = *_state;
    s.binding = std::move(binding);
    s.speed = speedFactor;
    // At least 1, because tick() takes a remainder by it.
    s.eachXFrame = std::max(eachXFrame, 1);
    s.counter = 0;
    s.running = true;
    // The callback is not registered yet, so clear() is enough here.
    if (!s.tick()) {
        s.clear();
        return;
    }
    EnterFramePlayer::addFunction(s.frameCallback());
}

void SmoothUpdate::stop() {
    _state->end();
}

bool SmoothUpdate::running() const {
    return _state->running;
}

}  // namespace trivok
