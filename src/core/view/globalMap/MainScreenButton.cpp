/*
 * Puts the picture and the label under an inner node, _face, which alone is scaled while the
 * button is held, so a scale the owner gives the button survives a press. The picture has its
 * final size before setLabel derives the text box from it. On release the face is restored first,
 * then the tap is judged, and a valid one runs the callback before the event is sent.
 */
#include "core/view/globalMap/MainScreenButton.hpp"

#include "EVENTS.hpp"
#include "core/AssetLib.hpp"
#include "core/view/gui/TextFieldEx.hpp"

namespace trivok {

namespace {
constexpr double BEVEL_DY = 3;
}

std::shared_ptr<MainScreenButton> MainScreenButton::create(std::string_view picture, double width) {
    auto button = std::make_shared<MainScreenButton>();
    button->setName(std::string(picture));
    button->_face = std::make_shared<Node>();
    button->addChild(button->_face);
    button->_picture = AssetLib::getImage(picture);
    const double w = button->_picture->width(), h = button->_picture->height();
    // A zero width keeps the picture's size, and the test of w avoids a division by zero. A 200 by
    // 100 picture at width 150 becomes 150 by 75.
    if (width > 0 && w > 0) {
        button->_picture->setWidth(width);
        button->_picture->setHeight(h * width / w);
    }
    button->_picture->setPosition(-button->_picture->width() / 2, -button->_picture->height() / 2);
    button->_face->addChild(button->_picture);
    button->setClickableWholeGroup(true);
    return button;
}

void MainScreenButton::setLabel(const std::string& text, double fontSize, Color color, Color bevel,
                                double share) {
    const double w = _picture->width() * share, h = _picture->height() * 0.62;
    // For a 300 by 100 picture at share 0.84 the box is 252 by 62; the copy is centred with its
    // top at -31 and the text sits 3 higher, at -34.
    const auto field = [&](Color c, double dy) {
        auto f = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD, w, h, text,
                                               std::nullopt, fontSize, c, true);
        f->setAlign(HAlign::Center, VAlign::Center);
        f->setAutoScale(true);
        f->setPosition(-w / 2, -h / 2 - BEVEL_DY + dy);
        f->setTouchable(false);
        _face->addChild(f);
        return f;
    };
    _labelBevel = field(bevel, BEVEL_DY);
    _label = field(color, 0);
}

void MainScreenButton::setText(const std::string& text) {
    if (_label) _label->setText(text);
    if (_labelBevel) _labelBevel->setText(text);
}

std::string MainScreenButton::text() const {
    return _label ? _label->text() : std::string();
}

void MainScreenButton::onMouseDown(const Touch& touch) {
    SpriteEx::onMouseDown(touch);
    if (enabled()) _face->setScale(PRESSED_SCALE);
}

void MainScreenButton::onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) {
    SpriteEx::onMouseUp(touch, ctrlKey, touchCount);
    // Restored before the tests, so a button disabled while held, or released outside, does not
    // stay sunk.
    _face->setScale(1);
    if (!enabled() || !isClickedInBounds(touch)) return;
    // Pinned: the callback may destroy the screen that holds this button.
    const auto self = shared_from_this();
    onClickedCallback();
    EVENTS::instance().dispatch(EVENTS::ev_TAP_SCREEN, Touch(touch));
}

}  // namespace trivok
