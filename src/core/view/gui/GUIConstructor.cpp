/*
 * Copies the configured full width and height into one static rectangle, which keeps its default
 * value until init has run.
 */
#include "core/view/gui/GUIConstructor.hpp"

#include "GConfig.hpp"

namespace trivok {

namespace {
Rect& bounds() {
    static Rect rect;
    return rect;
}
}  // namespace

void GUIConstructor::init() {
    const MobileConfigVO& config = *GConfig::config;
    bounds() = Rect{0, 0, config.fullWidth(), config.fullHeight()};
}

const Rect& GUIConstructor::screenBounds() {
    return bounds();
}

}  // namespace trivok
