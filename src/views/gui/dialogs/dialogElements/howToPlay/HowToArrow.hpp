#pragma once
// The pointer of a tutorial mark: a filled triangle pointing from a cell towards the cell it
// reaches, drawn with smooth edges from one shared picture and tinted.

#include <memory>

#include "platform/display/Node.hpp"

namespace trivok {

// A triangle of `side` units centred on (0, 0), turned so that it points from `from` to `to`.
std::shared_ptr<Node> makeHowToArrow(double side, Color color, Point from, Point to);

}  // namespace trivok
