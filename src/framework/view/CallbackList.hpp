#pragma once
// Outside listeners of a view's touches: five callbacks, one per touch handler of SpriteEx, each
// empty or held weakly by its owner. A board or the toast installs only the first.

#include "platform/input/Touch.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class CallbackList {
  public:
    using TouchCallback = Callback<const Touch&>;
    // The touch, the event's control key and the number of touches the event carries.
    using UpCallback = Callback<const Touch&, bool, int>;

    explicit CallbackList(TouchCallback down = {}, UpCallback up = {}, TouchCallback hover = {},
                          TouchCallback out = {}, TouchCallback moved = {}) {
        setMouseListenetes(std::move(down), std::move(up), std::move(hover), std::move(out),
                           std::move(moved));
    }

    // Replaces all five at once.
    void setMouseListenetes(TouchCallback down, UpCallback up, TouchCallback hover,
                            TouchCallback out, TouchCallback moved) {
        onMouseDown = std::move(down);
        onMouseUp = std::move(up);
        onMouseHover = std::move(hover);
        onMouseOut = std::move(out);
        onMouseMoved = std::move(moved);
    }

    TouchCallback onMouseDown;
    UpCallback onMouseUp;
    TouchCallback onMouseHover;
    TouchCallback onMouseOut;
    TouchCallback onMouseMoved;
};

}  // namespace trivok
