/*
 * Setters ask for a frame only on a real change, and requestFrame calls its listener at most once
 * until takeDirty clears the flag.
 */
#include "platform/display/Stage.hpp"

namespace trivok {

void Stage::setStageSize(double width, double height) {
    if (_width == width && _height == height) return;
    _width = width;
    _height = height;
    requestFrame();
}

void Stage::setColor(Color color) {
    if (_color == color) return;
    _color = color;
    requestFrame();
}

void Stage::requestFrame() {
    const bool first = !_dirty;
    _dirty = true;
    if (first) _onFrameRequest();
}

}  // namespace trivok
