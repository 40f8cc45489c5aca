/*
 * Draws a button's caption as two text fields on the button's overlay, a dark one in front and a
 * light one just behind it as a bevel. The fields are made with the first caption, updated
 * together after that and dropped together when the caption becomes none, so one being present
 * implies the other. The green variant changes only the two colors.
 */
#include "core/view/gui/buttons/ButtonText.hpp"

#include <cmath>

#include "GamePallete.hpp"
#include "core/view/gui/TextFieldEx.hpp"

namespace trivok {

namespace {
// The size the front field fits at; its set size when it chose none.
double fittedSize(TextFieldEx& field) {
    // NaN stands for no fitted size, and since it compares equal to nothing, isnan is the way to
    // detect it.
    const double chosen = field.realFontSize();
    return std::isnan(chosen) ? field.fontSize() : chosen;
}
}  // namespace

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
        if (_textField) _textField->removeFromParent();
        if (_textFieldBevelEffect) _textFieldBevelEffect->removeFromParent();
        _textField.reset();
        _textFieldBevelEffect.reset();
        return;
    }
    // The fields are made only now because their box is measured from the button, which must exist
    // by the time a caption is set.
    if (!_textField) {
        makeCaption(*_text);
        return;
    }
    // The front field gets the new text before its size is read: the bevel must copy the size
    // fitted to this caption, not to the last one.
    _textField->setText(*_text);
    _textFieldBevelEffect->setFontSize(fittedSize(*_textField));
    _textFieldBevelEffect->setText(*_text);
}

void ButtonText::makeCaption(const std::string& caption) {
    // The box comes from the control as its parent sees it; the fields live on the face, whose
    // units are the picture's, so the box is taken into them.
    const double w = width() * _textSizeFactor, h = height() * _textSizeFactor;
    const double toFaceX = button->scaleX() * scaleX(), toFaceY = button->scaleY() * scaleY();
    // A control 200 wide with factor 1 gives a box of 160; if the face is drawn at a total scale
    // of 2, the field is 80 wide in face units and still covers 160 outside.
    const double fw = double(int(w * 0.8)) / toFaceX, fh = double(int(h * 0.7)) / toFaceY;
    const double faceW = button->face()->width(), faceH = button->face()->height();
    _textField = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_HUGE, fw, fh, caption,
                                               std::nullopt, CAPTION_SIZE, getTextColor());
    _textField->setPosition((faceW - _textField->boxWidth()) / 2,
                            (faceH - _textField->boxHeight()) / 2);
    // Auto scaling is turned on before the bevel is made, since the bevel is created at the size
    // fitted here.
    _textField->setAutoScale(true);
    _textField->setTouchable(false);
    _textField->setName("txtCaption");
    _textFieldBevelEffect = std::make_shared<TextFieldEx>(
        TextFieldEx::STYLE_HUGE, _textField->boxWidth(), _textField->boxHeight(), caption,
        std::nullopt, fittedSize(*_textField), getTextBevelLightColor());
    _textFieldBevelEffect->setTouchable(false);
    _textFieldBevelEffect->setName("txtCaption_bevel");
    _textFieldBevelEffect->setPosition(_textField->x(), _textField->y() + BEVEL_DY);
    // The bevel goes in first so that the text covers it.
    button->overlay()->addChild(_textFieldBevelEffect);
    button->overlay()->addChild(_textField);
}

}  // namespace trivok
