/*
 * Builds a button's face from its layout entry and passes its taps on. afterCreate() first lets
 * buildJsonItems() fill in the texture, label and placement, one record at a time, and then makes
 * the face from them, so an override of either build method has to set those fields, as the face
 * does not exist yet. A tap on the face arrives at onTriggered().
 */
#include "views/gui/buttons/BaseDialogButtonEx.hpp"

#include <nlohmann/json.hpp>

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/view/BaseDialogEx.hpp"
#include "framework/view/LayoutRecord.hpp"
#include "platform/display/Bitmap.hpp"

namespace trivok {

// Painted once, on the first call; later calls share the same texture.
TexturePtr plainControlTexture() {
    static const TexturePtr plain = [] {
        Bitmap square(100, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                square.setPixel(x, y, Rgba{0xE7, 0xA0, 0x48, 0xFF});
        return Texture::fromBitmap(square);
    }();
    return plain;
}

void BaseDialogButtonEx::afterCreate() {
    buildJsonItems();
    button =
        PushButton::create(upStateTexture ? upStateTexture : plainControlTexture(), labelString);
    button->setWidth(imageWidth);
    button->setHeight(imageHeight);
    button->setPosition(imageX, imageY);
    addChild(button);
    const auto self = std::static_pointer_cast<BaseDialogButtonEx>(shared_from_this());
    button->triggered().add(Callback<>(self, &BaseDialogButtonEx::onTriggered));
}

void BaseDialogButtonEx::buildJsonItems() {
    const auto& entry =
        BaseDialogEx::layoutEntry(jsonName(), "[" + SpritesUtil::typeName(*this) + "]");
    for (const auto& record : BaseDialogEx::frameRecords(entry)) {
        if (record.is_object()) buildJsonChild(record);
    }
}

void BaseDialogButtonEx::buildJsonChild(const nlohmann::json& record) {
    const LayoutRecord layout(record);
    if (const std::string picture = layout.picture(); !picture.empty()) {
        // Each further picture record overwrites the texture and placement, so the last one wins.
        // A record without x and y puts the face at 0, 0; the -50 defaults hold only when there is
        // no picture record.
        upStateTexture = BaseDialogEx::getTextuteDeligate(picture);
        imageWidth = layout.number("w", 100);
        imageHeight = layout.number("h", 100);
        imageX = layout.number("x", 0);
        imageY = layout.number("y", 0);
    } else if (layout.text("class") == BaseDialogEx::CLASS_TEXT) {
        labelString = layout.text("text");
    }
}

void BaseDialogButtonEx::setEnabled(bool on) {
    SpriteEx::setEnabled(on);
    // The face does not exist until afterCreate() has run.
    if (!button) return;
    button->setTouchable(on);
    button->setAlpha(on ? 1 : FADED_ALPHA);
}

void BaseDialogButtonEx::onTriggered() {
    // The callback may close the dialog that holds this button: keep it alive to the end.
    const auto self = shared_from_this();
    _triggered.emit();
    onClickedCallback();
    // Not filled in from the real tap, so listeners cannot read its position here.
    Touch tap;
    EVENTS::instance().dispatch(EVENTS::ev_TAP_SCREEN, tap);
}

}  // namespace trivok
