/*
 * Centres the face picture on the button's origin, so scaling the button leaves its middle in
 * place, and can lay a text and its lower copy over it. A completed tap passes from onMouseUp
 * through press to the callback. The two label fields are made together or not at all, which is
 * why setLabel tests only one.
 */
#include "core/view/gameViews/panels/PanelButton.hpp"

#include "GamePallete.hpp"
#include "core/AssetLib.hpp"

namespace trivok {

namespace {
constexpr double LABEL_FONT = 44;
constexpr double LABEL_MARGIN = 26;
constexpr double LIP = 8;  // the face's lower lip, below the label's centre line
}  // namespace

PanelButton::PanelButton(std::string_view picture, bool labelled) {
    _face = AssetLib::getImage(picture);
    const double w = _face->width(), h = _face->height();
    _face->setPosition(-w / 2, -h / 2);
    addChild(_face);
    if (labelled) {
        // The box starts at the face's top and ends 2 * LIP above its bottom, so its middle lies
        // LIP above the centre: for a face 100 high it runs from -50 to 34, with its middle at -8.
        const auto make = [&](Color color, double y) {
            auto text =
                std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD, w - 2 * LABEL_MARGIN,
                                              h - 2 * LIP, "", std::nullopt, LABEL_FONT, color);
            text->setAlign(HAlign::Center, VAlign::Center);
            text->setWordWrap(false);
            text->setAutoScale(true);
            text->setTouchable(false);
            text->setPosition(-w / 2 + LABEL_MARGIN, -h / 2 + y);
            addChild(text);
            return text;
        };
        // The copy is added first, so the label draws over it.
        _labelBevel = make(GamePallete::GREEN_BEVEL_LIGHT, 3);
        _label = make(GamePallete::GREEN_DARK, 0);
    }
}

std::shared_ptr<PanelButton> PanelButton::create(std::string_view picture, bool labelled) {
    std::shared_ptr<PanelButton> button(new PanelButton(picture, labelled));
    button->setClickable(true);
    return button;
}

void PanelButton::setButtonWidth(double width) {
    // Divides by the face's own width, which this scale does not change, so repeated calls do not
    // compound.
    setScale(width / _face->width());
}

void PanelButton::setButtonHeight(double height) {
    setScale(height / _face->height());
}

void PanelButton::setLabel(const std::string& text) {
    if (!_label) return;
    _label->setText(text);
    _labelBevel->setText(text);
}

std::string PanelButton::label() const {
    return _label ? _label->text() : std::string();
}

// Tests neither visibility nor bounds; onMouseUp does that for taps.
void PanelButton::press() {
    onClickedCallback();
}

void PanelButton::onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) {
    SpriteEx::onMouseUp(touch, ctrlKey, touchCount);
    if (visible() && isClickedInBounds(touch)) press();
}

}  // namespace trivok
