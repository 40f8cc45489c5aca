#pragma once
// The statistics box of development builds, at the bottom left of the window: the frames the
// display drew in the last second and the draw calls of the last frame. It looks once a second
// and changes its text only when the figures change, so a still window stays still.

#include <memory>

#include "platform/loop/Loop.hpp"

namespace trivok {

class Display;
class TextField;

class DisplayStats : public std::enable_shared_from_this<DisplayStats> {
  public:
    static constexpr Millis PERIOD = 1000;

    // Adds the box to the display's stage, above everything, and starts looking.
    static std::shared_ptr<DisplayStats> show(Display& display);
    ~DisplayStats();

    [[nodiscard]] const std::shared_ptr<TextField>& box() const { return _box; }

  private:
    explicit DisplayStats(Display& display) : _display(display) {}
    void update();

    Display& _display;
    std::shared_ptr<TextField> _box;
    TimerId _timer;
    int _lastFrames = 0;
    bool _changed = false;
};

}  // namespace trivok
