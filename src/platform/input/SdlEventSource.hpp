#pragma once
// Where the program's loop sleeps: in SDL's event queue, so input and window notices wake it,
// and wake() from any thread pushes an event of our own to end the wait.

#include <functional>
#include <memory>

#include "platform/loop/Loop.hpp"

union SDL_Event;

namespace trivok {

class SdlEventSource final : public EventSource {
  public:
    // `handler` receives every event but our own wake-ups, on the loop's thread.
    explicit SdlEventSource(std::function<void(const SDL_Event&)> handler);
    ~SdlEventSource() override;

    void wait(Millis timeout) override;
    void wake() override;
    void dispatch() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace trivok
