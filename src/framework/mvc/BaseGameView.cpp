/*
 * Turns the stage size into design units and fills the view with three nested coloured quads.
 */
#include "framework/mvc/BaseGameView.hpp"

#include <array>

#include "framework/config/MobileConfigVO.hpp"
#include "framework/system/SystemManager.hpp"
#include "platform/display/Image.hpp"

namespace trivok {

const std::shared_ptr<MobileConfigVO>& BaseGameView::config() const {
    return SystemManager::instance()->config();
}

double BaseGameView::fullWidth() const {
    return config()->stageWidth / config()->scale;
}

double BaseGameView::fullHeight() const {
    return config()->stageHeight / config()->scale;
}

void BaseGameView::init() {
    constexpr std::array<Color, 3> FRAMES{Color(0xFF0000), Color(0x00FF00), Color(0x0000FF)};
    // At a full width of 640 the quads are 640, 630 and 620 wide, placed at 0, 5 and 10, which
    // leaves a band of 5 units on each side.
    for (int i = 0; i < int(FRAMES.size()); ++i) {
        const auto frame =
            std::make_shared<Quad>(fullWidth() - 10 * i, fullHeight() - 10 * i, FRAMES[i]);
        frame->setPosition(5 * i, 5 * i);
        addChild(frame);
    }
}

}  // namespace trivok
