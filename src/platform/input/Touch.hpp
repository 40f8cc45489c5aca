#pragma once
// A finger or the mouse on the stage, and the event that carries it up the display tree from the
// node it belongs to: the node under it when it went down (or, while hovering, the node under it).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Node.hpp"

namespace trivok {

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

using TouchId = std::int64_t;

struct Touch {
    TouchId id = 0;
    TouchPhase phase = TouchPhase::Hover;
    Point global;          // stage units
    Point previousGlobal;  // where the last event of this touch was
    std::weak_ptr<Node> target;

    // The touch's place in `space`'s units.
    [[nodiscard]] Point location(const Node& space) const { return space.globalToLocal(global); }
};

struct TouchEvent {
    // The touch that changed first, then the others down on the same target.
    std::vector<Touch> touches;
    bool ctrlKey = false;
    bool shiftKey = false;
    bool stopped = false;

    [[nodiscard]] const Touch* first() const { return touches.empty() ? nullptr : &touches[0]; }
    [[nodiscard]] int touchCount() const { return int(touches.size()); }
    // Whether the first touch is over `node` or one of its descendants (a hover that left a node
    // reaches it once more with this false).
    [[nodiscard]] bool isOver(const Node& node) const;
    // Keeps the event from the parents of the node that handles it.
    void stopPropagation() { stopped = true; }
};

}  // namespace trivok
