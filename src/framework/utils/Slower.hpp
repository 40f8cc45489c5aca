#pragma once
// A throttle for per-frame work: check() answers true at most once per `interval` ms of the
// loop's clock (the game clocks redraw every 400 ms through one).

#include "platform/loop/Loop.hpp"

namespace trivok {

class Slower {
  public:
    // With readyAtOnce the first check answers true; otherwise the first true comes `interval`
    // ms after construction.
    explicit Slower(Millis interval, bool readyAtOnce = true)
        : interval(interval), _last(readyAtOnce ? -1 : Loop::main().now()) {}

    bool check() {
        const Millis now = Loop::main().now();
        if (_last != -1 && now - _last < interval) return false;
        _last = now;
        return true;
    }

    Millis interval;

  private:
    Millis _last;  // the time of the last true answer, -1 for never
};

}  // namespace trivok
