/*
 * Keeps two stacked faces in step with one selected flag and runs the group and callbacks that
 * hang on it. afterCreate() reads the layout entry and then builds both faces, each sending its
 * taps to the subclass's onTriggered(). From there a subclass can change the value with
 * setSelected() and finish with acceptTap(). A direct call of setSelected() runs no click
 * callback.
 */
#include "views/gui/buttons/BaseDialogToggleEx.hpp"

#include <nlohmann/json.hpp>

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/view/BaseDialogEx.hpp"
#include "framework/view/LayoutRecord.hpp"
#include "platform/display/ColorMatrix.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"

namespace trivok {

void BaseDialogToggleEx::afterCreate() {
    buildJsonItems();
    const auto self = std::static_pointer_cast<BaseDialogToggleEx>(shared_from_this());
    const auto face = [&](const TexturePtr& texture) {
        auto button = PushButton::create(texture ? texture : plainControlTexture());
        button->setWidth(imageWidth);
        button->setHeight(imageHeight);
        button->setPosition(imageX, imageY);
        addChild(button);
        button->triggered().add(Callback<>(self, &BaseDialogToggleEx::onTriggered));
        return button;
    };
    buttonOn = face(upStateTextureOn);
    // Just one face shows at a time; setSelected() swaps them.
    buttonOn->setVisible(false);
    buttonOff = face(upStateTextureOff);  // drawn above the on face
}

void BaseDialogToggleEx::buildJsonItems() {
    const auto& entry =
        BaseDialogEx::layoutEntry(jsonName(), "[" + SpritesUtil::typeName(*this) + "]");
    for (const auto& record : BaseDialogEx::frameRecords(entry)) {
        if (record.is_object()) buildJsonChild(record);
    }
}

void BaseDialogToggleEx::buildJsonChild(const nlohmann::json& record) {
    const LayoutRecord layout(record);
    const std::string picture = layout.picture();
    if (picture.empty()) return;
    const TexturePtr texture = BaseDialogEx::getTextuteDeligate(picture);
    // The first picture is the off face; every later one claims the on face.
    if (!upStateTextureOff) {
        upStateTextureOff = texture;
    } else {
        upStateTextureOn = texture;
    }
    // Both faces share one size and place, those of the last picture: with A, B and C all loaded,
    // A is the off face, C replaces B as the on face, and C's numbers place both.
    imageWidth = layout.number("w", 100);
    imageHeight = layout.number("h", 100);
    imageX = layout.number("x", 0);
    imageY = layout.number("y", 0);
}

void BaseDialogToggleEx::setSelected(bool value) {
    // Taken before the store, so that clearing a control that is already off reports nothing.
    const bool changed = value != _selected;
    _selected = value;
    if (buttonOn) buttonOn->setVisible(value);
    if (buttonOff) buttonOff->setVisible(!value);
    if (value) {
        // A copy: a member's callback may regroup the controls.
        const auto group = _groupButtons;
        for (const auto& weak : group) {
            // Clearing never enters this branch, so controls that hold each other do not call back
            // and forth without end. Members report their change before this control reports its
            // own.
            if (const auto member = weak.lock()) member->setSelected(false);
        }
    }
    if (changed && reportsChangeTo(value)) onChangedCallback();
}

void BaseDialogToggleEx::setEnabled(bool on) {
    SpriteEx::setEnabled(on);
    if (disabledLook() == DisabledLook::Faded) {
        for (const auto& face : {buttonOn, buttonOff}) {
            if (!face) continue;
            face->setTouchable(on);
            face->setAlpha(on ? 1 : FADED_ALPHA);
        }
        return;
    }
    // The filtered look is laid on the whole control, not on each face.
    if (on) {
        setFilter(std::nullopt);
        unflatten();
    } else {
        setFilter(ColorMatrix::saturation(FILTERED_SATURATION));
        flatten();
    }
}

void BaseDialogToggleEx::addGroupItem(const std::shared_ptr<BaseDialogToggleEx>& item) {
    // A control put in its own group would be switched off by its own selection.
    _groupButtons.push_back(item);
}

void BaseDialogToggleEx::acceptTap() {
    // The callback may close the dialog that holds this control: keep it to the end.
    const auto keep = shared_from_this();
    _triggered.emit();
    onClickedCallback();
}

void BaseDialogToggleEx::destroy() {
    _groupButtons.clear();
    // Releases whatever the owners bound into the callbacks.
    onClickedCallback = {};
    onChangedCallback = {};
    SpriteEx::destroy();
}

}  // namespace trivok
