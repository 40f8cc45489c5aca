/*
 * Sleeps in SDL's event queue and later hands the events to one handler. A wait takes an event off
 * the queue, so it is kept in a list until dispatch delivers it, ahead of what SDL still holds. A
 * wake-up is a marker event that ends the wait and is dropped on either path.
 */
#include "platform/input/SdlEventSource.hpp"

#include <SDL2/SDL.h>

#include <climits>
#include <deque>

namespace trivok {

struct SdlEventSource::Impl {
    std::function<void(const SDL_Event&)> handler;
    std::deque<SDL_Event> pending;  // taken from the queue by a wait, not yet delivered
    Uint32 wakeType = 0;
};

SdlEventSource::SdlEventSource(std::function<void(const SDL_Event&)> handler)
    : _impl(std::make_unique<Impl>()) {
    _impl->handler = std::move(handler);
    _impl->wakeType = SDL_RegisterEvents(1);
}

SdlEventSource::~SdlEventSource() = default;

void SdlEventSource::wait(Millis timeout) {
    SDL_Event event;
    // A negative timeout waits without limit; one too long for an int is cut to INT_MAX before the
    // cast.
    const int got = timeout < 0
                        ? SDL_WaitEvent(&event)
                        : SDL_WaitEventTimeout(&event, int(std::min<Millis>(timeout, INT_MAX)));
    if (got && event.type != _impl->wakeType) _impl->pending.push_back(event);
}

void SdlEventSource::wake() {
    SDL_Event event{};
    event.type = _impl->wakeType;
    SDL_PushEvent(&event);
}

void SdlEventSource::dispatch() {
    Impl& s = *_impl;
    SDL_Event event;
    while (!s.pending.empty() || SDL_PollEvent(&event)) {
        if (!s.pending.empty()) {
            event = s.pending.front();
            s.pending.pop_front();
        }
        if (event.type == s.wakeType) continue;
        if (s.handler) s.handler(event);
    }
}

}  // namespace trivok
