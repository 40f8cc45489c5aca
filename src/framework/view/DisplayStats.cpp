#include "framework/view/DisplayStats.hpp"

#include <fmt/format.h>
#include <algorithm>

#include "platform/display/Display.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
constexpr double WIDTH = 220;  // stage units (window pixels)
constexpr double HEIGHT = 26;
constexpr Color TEXT = 0xF3BB0D;
}  // namespace

std::shared_ptr<DisplayStats> DisplayStats::show(Display& display) {
    std::shared_ptr<DisplayStats> stats(new DisplayStats(display));
    stats->_box = std::make_shared<TextField>(WIDTH, HEIGHT, "", "Roboto", 16, TEXT, true);
    stats->_box->setName("displayStats");
    stats->_box->setTouchable(false);
    stats->_box->setAlign(HAlign::Left, VAlign::Center);
    stats->_box->setPosition(4, display.stage()->stageHeight() - HEIGHT - 4);
    display.stage()->addChild(stats->_box);
    stats->_lastFrames = display.framesDrawn();
    stats->update();
    stats->_timer = Loop::main().setInterval(PERIOD, Callback<>(stats, &DisplayStats::update));
    return stats;
}

DisplayStats::~DisplayStats() {
    if (_timer.valid() && Loop::hasMain()) Loop::main().clearTimer(_timer);
    if (_box) _box->removeFromParent();
}

void DisplayStats::update() {
    // Kept on top: the root and the loading view arrive after the box.
    if (_box->parentNode() &&
        _box->parentNode()->childIndex(*_box) != _box->parentNode()->numChildren() - 1) {
        _display.stage()->addChild(_box);
    }
    const int frames = _display.framesDrawn();
    // The frame that showed this box's last change is its own, not the game's.
    const int drawn = std::max(0, frames - _lastFrames - (_changed ? 1 : 0));
    const std::string text = fmt::format("{} fps  {} draws", drawn, _display.drawCalls());
    _lastFrames = frames;
    _changed = text != _box->text();
    if (_changed) _box->setText(text);
}

}  // namespace trivok
