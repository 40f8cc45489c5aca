/*
 * Turns the touches on a node into a pressed look and one notice per completed tap. What is drawn
 * hangs under one content node, which shrinks while pressed, whereas the size set from outside and
 * the hit area belong to the button node itself, so the two scales do not disturb each other.
 */
#include "framework/view/PushButton.hpp"

#include "platform/input/Touch.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
constexpr double LABEL_SIZE = 40;
}

std::shared_ptr<PushButton> PushButton::create(TexturePtr face, const std::string& label) {
    auto button = std::shared_ptr<PushButton>(new PushButton);
    button->_content = std::make_shared<Node>();
    button->_face = std::make_shared<Image>(std::move(face));
    button->_overlay = std::make_shared<Node>();
    button->_content->addChild(button->_face);
    if (!label.empty()) {
        button->_label = std::make_shared<TextField>(
            button->_face->width(), button->_face->height(), label, "", LABEL_SIZE, WHITE, true);
        button->_label->setAutoScale(true);
        button->_label->setTouchable(false);
        button->_content->addChild(button->_label);
    }
    button->_content->addChild(button->_overlay);
    button->addChild(button->_content);
    // Needs the finished shared_ptr, so it is done here and not in the constructor.
    button->touchListeners().add(Callback<TouchEvent&>(button, &PushButton::onTouch));
    return button;
}

void PushButton::setWidth(double width) {
    // Measured against the texture, not the present size, so repeated calls do not add up: a
    // texture 200 wide set to 100 gets scale 0.5 each time.
    const double own = _face->texture() ? _face->texture()->width() : _face->width();
    if (own > 0) setScaleX(width / own);
}

void PushButton::setHeight(double height) {
    const double own = _face->texture() ? _face->texture()->height() : _face->height();
    if (own > 0) setScaleY(height / own);
}

bool PushButton::inside(Point global) const {
    const Point local = globalToLocal(global);
    // In the button's own units, which the sinking does not change, so a finger at the edge does
    // not flicker between in and out.
    const Rect area{0, 0, _face->width(), _face->height()};
    return area.contains(local);
}

void PushButton::setPressed(bool on) {
    if (_pressed == on) return;
    _pressed = on;
    const double s = on ? PRESSED_SCALE : 1;
    const double w = _face->width(), h = _face->height();
    _content->setScale(s);
    // Keeps the middle in place: a 200 by 100 face at 0.94 moves by 6 and 3.
    _content->setPosition(w * (1 - s) / 2, h * (1 - s) / 2);
}

void PushButton::onTouch(TouchEvent& event) {
    const Touch* touch = event.first();
    if (!touch) return;
    switch (touch->phase) {
        case TouchPhase::Began:
            setPressed(true);
            break;
        case TouchPhase::Moved:
            setPressed(inside(touch->global));
            break;
        case TouchPhase::Ended: {
            // Released before the notice, so a listener finds the button already up.
            setPressed(false);
            if (inside(touch->global)) _triggered.emit();
            break;
        }
        default:
            break;
    }
    event.stopPropagation();
}

}  // namespace trivok
