/*
 * Turns taps into selection changes for the check boxes, wooden plates and radio buttons, and
 * draws the plates' captions. A finger lifted on a bound label goes through the same onTriggered
 * as a tap on the box, so both obey the enabled check and the uncheck rule. A wooden plate has a
 * caption and a raised copy on each of its two faces; they are built at the first setText and only
 * given new text after that.
 */
#include "views/gui/buttons/CheckBoxes.hpp"

#include "framework/shared/GamePallete.hpp"
#include "platform/input/Touch.hpp"
#include "views/gui/RaisedCaption.hpp"
#include "views/gui/TextFieldEx.hpp"

namespace trivok {

void BaseDialogCheckBoxButtonEx::onTriggered() {
    if (!enabled()) return;
    setSelected(_canUncheckWithClick ? !_selected : true);
    acceptTap();
}

// Binding a label calls shared_from_this, so the box must already be held by a shared_ptr; a
// constructor cannot do it.
void BaseDialogCheckBoxButtonEx::setRelatedLabel(std::shared_ptr<TextField> label) {
    // The old label may outlive the binding, so this box's listener comes off before the pointer
    // is replaced.
    if (_relatedLabel) _relatedLabel->touchListeners().removeOwner(this);
    _relatedLabel = std::move(label);
    if (!_relatedLabel) return;
    _relatedLabel->setTouchable(true);
    _relatedLabel->touchListeners().add(Callback<TouchEvent&>(
        std::static_pointer_cast<BaseDialogCheckBoxButtonEx>(shared_from_this()),
        &BaseDialogCheckBoxButtonEx::onRelatedLabelTouch));
}

void BaseDialogCheckBoxButtonEx::onRelatedLabelTouch(TouchEvent& event) {
    if (!enabled()) return;
    const Touch* touch = event.first();
    if (!touch) return;
    event.stopPropagation();
    if (touch->phase == TouchPhase::Ended) onTriggered();
}

void BaseDialogCheckBoxButtonEx::destroy() {
    setRelatedLabel(nullptr);
    BaseDialogToggleEx::destroy();
}

CheckBoxWood::CheckBoxWood(const ViewParams& params) : BaseDialogCheckBoxButtonEx(params) {
    // With this off, onTriggered can only select, and reportsChangeTo answers false when the plate
    // is cleared.
    _canUncheckWithClick = false;
}

Color CheckBoxWood::getTextColorOff() const {
    return GamePallete::BROWN_DARK;
}
Color CheckBoxWood::getTextBevelLightColorOff() const {
    return GamePallete::BROWN_BEVEL_LIGHT;
}
Color CheckBoxWood::getTextColorOn() const {
    return GamePallete::GREEN_DARK;
}
Color CheckBoxWood::getTextBevelLightColorOn() const {
    return GamePallete::GREEN_BEVEL_LIGHT;
}

void CheckBoxWood::setText(std::optional<std::string> caption) {
    _text = std::move(caption);
    if (!_text) {
        RaisedCaption::remove(_textFieldOff, _textFieldBevelEffectOff);
        RaisedCaption::remove(_textFieldOn, _textFieldBevelEffectOn);
        return;
    }
    makeCaption({_textFieldOff, _textFieldBevelEffectOff, *buttonOff, getTextColorOff(),
                 getTextBevelLightColorOff()},
                *_text);
    makeCaption({_textFieldOn, _textFieldBevelEffectOn, *buttonOn, getTextColorOn(),
                 getTextBevelLightColorOn()},
                *_text);
}

void CheckBoxWood::makeCaption(const Caption& c, const std::string& value) {
    // An existing caption keeps its box, so a size factor set after the first caption does not
    // change it.
    if (c.front) {
        RaisedCaption::setText(*c.front, *c.bevel, value);
        return;
    }
    // The box is the plate as its parent sees it, taken into the face's picture units.
    const double w = width() * _textSizeFactor, h = height() * _textSizeFactor;
    const double toFaceX = c.face.scaleX() * scaleX(), toFaceY = c.face.scaleY() * scaleY();
    // A plate 301 wide at factor 1 gives int(240.8) = 240, which at a combined scale of 0.5 is a
    // box 480 face units wide.
    const double fw = double(int(w * 0.8)) / toFaceX, fh = double(int(h * 0.7)) / toFaceY;
    const double faceW = c.face.face()->width(), faceH = c.face.face()->height();
    c.front = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_HUGE, fw, fh, value, std::nullopt,
                                            CAPTION_SIZE, c.color);
    c.front->setPosition((faceW - c.front->boxWidth()) / 2, (faceH - c.front->boxHeight()) / 2);
    c.front->setAutoScale(true);
    c.front->setWordWrap(false);
    c.front->setTouchable(false);
    c.front->setName("txtCaption");
    // Dividing by the scale keeps the drop at 3 units outside the face: at a vertical scale of 0.5
    // it is 6 face units.
    c.bevel = RaisedCaption::addCopy(c.front, c.bevelColor, BEVEL_DY / toFaceY, *c.face.overlay());
}

void BaseDialogRadioButtonEx::onTriggered() {
    if (!enabled()) return;
    setSelected(true);
    acceptTap();
}

}  // namespace trivok
