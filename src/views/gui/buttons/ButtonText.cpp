/*
 * Puts a raised caption on a button's face: a text field with a light copy made from it. setText()
 * creates the pair on the first caption, rewrites both on later ones and removes them when given
 * none, while an empty string still counts as a caption. The colours come from the two getters,
 * which ButtonTextGreen answers with greens.
 */
#include "views/gui/buttons/ButtonText.hpp"

#include "framework/shared/GamePallete.hpp"
#include "views/gui/RaisedCaption.hpp"
#include "views/gui/TextFieldEx.hpp"

namespace trivok {

Color ButtonText::getTextColor() const {
    return GamePallete::BROWN_DARK;
}

Color ButtonText::getTextBevelLightColor() const {
    return GamePallete::BROWN_BEVEL_LIGHT;
}

Color ButtonTextGreen::getTextColor() const {
    return GamePallete::GREEN_DARK;
}

Color ButtonTextGreen::getTextBevelLightColor() const {
    return GamePallete::GREEN_BEVEL_LIGHT;
}

void ButtonText::setText(std::optional<std::string> caption) {
    _text = std::move(caption);
    if (!_text) {
        RaisedCaption::remove(_textField, _textFieldBevelEffect);
        return;
    }
    if (!_textField) {
        makeCaption(*_text);
        return;
    }
    RaisedCaption::setText(*_textField, *_textFieldBevelEffect, *_text);
}

void ButtonText::makeCaption(const std::string& caption) {
    // The box comes from the control as its parent sees it; the fields live on the face, whose
    // units are the picture's, so the box is taken into them.
    const double w = width() * _textSizeFactor, h = height() * _textSizeFactor;
    const double toFaceX = button->scaleX() * scaleX(), toFaceY = button->scaleY() * scaleY();
    // The box is cut to whole units in the parent's scale and then divided into the face's: with w
    // = 200 and toFaceX = 0.5, int(160) / 0.5 gives a box 320 wide.
    const double fw = double(int(w * 0.8)) / toFaceX, fh = double(int(h * 0.7)) / toFaceY;
    const double faceW = button->face()->width(), faceH = button->face()->height();
    _textField = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_HUGE, fw, fh, caption,
                                               std::nullopt, CAPTION_SIZE, getTextColor());
    // Centred by the box the field really has, since it drops the fractions of fw and fh.
    _textField->setPosition((faceW - _textField->boxWidth()) / 2,
                            (faceH - _textField->boxHeight()) / 2);
    _textField->setAutoScale(true);
    _textField->setTouchable(false);
    _textField->setName("txtCaption");
    _textFieldBevelEffect =
        RaisedCaption::addCopy(_textField, getTextBevelLightColor(), BEVEL_DY, *button->overlay());
}

}  // namespace trivok
