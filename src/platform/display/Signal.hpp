#pragma once
// A list of listeners for one kind of notice (the back key, activation, a resize). Listeners are
// callbacks, so a listener whose owner is gone is skipped and dropped; the list may change while it
// is walked, and a listener added during a notice first hears the next one.

#include <algorithm>
#include <vector>

#include "platform/loop/Callback.hpp"

namespace trivok {

template <class... Args>
class Signal {
  public:
    void add(Callback<Args...> listener) {
        if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) {
            _listeners.push_back(std::move(listener));
        }
    }
    void remove(const Callback<Args...>& listener) { std::erase(_listeners, listener); }
    void removeOwner(const void* owner) {
        std::erase_if(_listeners, [owner](const auto& l) { return l.ownedBy(owner); });
    }
    [[nodiscard]] bool empty() const { return _listeners.empty(); }

    void emit(Args... args) {
        const std::vector<Callback<Args...>> snapshot = _listeners;
        bool anyGone = false;
        for (const auto& listener : snapshot) {
            if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) {
                continue;  // removed by an earlier listener of this notice
            }
            anyGone |= !listener(args...);
        }
        if (anyGone) std::erase_if(_listeners, [](const auto& l) { return !l.alive(); });
    }

  private:
    std::vector<Callback<Args...>> _listeners;
};

}  // namespace trivok
