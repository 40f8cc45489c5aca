#pragma once
// A picture button of the display tree: one face picture, an optional label, an overlay layer
// drawn over the face, and a notice per completed tap. A finger that goes down on it presses it
// (the face sinks a little); it fires only when that finger is lifted inside the button.

#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/display/Node.hpp"
#include "platform/display/Signal.hpp"

namespace trivok {

class TextField;
struct TouchEvent;

class PushButton : public Node {
  public:
    // How far the face sinks while pressed.
    static constexpr double PRESSED_SCALE = 0.94;

    static std::shared_ptr<PushButton> create(TexturePtr face, const std::string& label = {});

    // Heard once per tap, released inside the button.
    Signal<>& triggered() { return _triggered; }
    // Drawn over the face: captions and badges go here, so they sink with it.
    [[nodiscard]] const NodePtr& overlay() const { return _overlay; }
    [[nodiscard]] const std::shared_ptr<Image>& face() const { return _face; }
    [[nodiscard]] bool pressed() const { return _pressed; }

    // The button's size: the face is stretched to it, the overlay scaled with it.
    void setWidth(double width) override;
    void setHeight(double height) override;

  private:
    PushButton() = default;
    void onTouch(TouchEvent& event);
    void setPressed(bool on);
    [[nodiscard]] bool inside(Point global) const;

    NodePtr _content;  // the face and the overlay, sunk about the button's middle when pressed
    std::shared_ptr<Image> _face;
    std::shared_ptr<TextField> _label;
    NodePtr _overlay;
    Signal<> _triggered;
    bool _pressed = false;
};

}  // namespace trivok
