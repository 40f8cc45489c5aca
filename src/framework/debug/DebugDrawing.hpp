#pragma once
// Small drawing and touch helpers of the development overlays: strokes made of thin rectangles,
// and the tap test their buttons share.

#include <cmath>
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Touch.hpp"

namespace trivok::debugdraw {

// A line `width` units thick from `from` to `to`, centred on the line.
inline std::shared_ptr<Quad> stroke(Point from, Point to, double width, Color color) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    auto line = std::make_shared<Quad>(std::hypot(dx, dy), width, color);
    line->setPivot(0, width / 2);
    line->setPosition(from.x, from.y);
    line->setRotation(std::atan2(dy, dx));
    line->setTouchable(false);
    return line;
}

// A tap completes when the finger that went down on the node is lifted inside it.
inline bool tapEnded(const TouchEvent& event, const Node& node) {
    const Touch* touch = event.first();
    const Stage* stage = node.stage();
    return touch && stage && touch->phase == TouchPhase::Ended &&
           node.bounds(stage).contains(touch->global);
}

}  // namespace trivok::debugdraw
