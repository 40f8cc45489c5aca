/*
 * Builds a dialog button from its entry in the dialogs' JSON library and reports its taps. Reading
 * the entry only fills in the picture, box and label; afterCreate then makes the push button from
 * them, so the reading has to come first. A missing name or entry throws, while missing or
 * mistyped details fall back to defaults.
 */
#include "core/view/gui/buttons/BaseDialogButtonEx.hpp"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "EVENTS.hpp"
#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/view/BaseDialogEx.hpp"
#include "platform/display/Bitmap.hpp"

namespace trivok {

namespace {
// A key that is missing, not a number or not finite gives the fallback, so a damaged layout can't
// put a NaN into the button's geometry.
double number(const nlohmann::json& record, const char* key, double fallback) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return fallback;
    const double value = it->get<double>();
    return std::isfinite(value) ? value : fallback;
}

std::string text(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The face of a button whose entry names no picture, or names one that is missing.
TexturePtr plainTexture() {
    // Made on first use and then shared by every button that needs it; the 100 by 100 square is
    // stretched to the button's size.
    static const TexturePtr plain = [] {
        Bitmap square(100, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                square.setPixel(x, y, Rgba{0xE7, 0xA0, 0x48, 0xFF});
        return Texture::fromBitmap(square);
    }();
    return plain;
}
}  // namespace

void BaseDialogButtonEx::afterCreate() {
    buildJsonItems();
    button = PushButton::create(upStateTexture ? upStateTexture : plainTexture(), labelString);
    button->setWidth(imageWidth);
    button->setHeight(imageHeight);
    button->setPosition(imageX, imageY);
    addChild(button);
    // shared_from_this needs an owner already in place, so this can't run from the constructor.
    const auto self = std::static_pointer_cast<BaseDialogButtonEx>(shared_from_this());
    button->triggered().add(Callback<>(self, &BaseDialogButtonEx::onTriggered));
}

void BaseDialogButtonEx::buildJsonItems() {
    const std::string entryName = jsonName();
    const std::string described = "[" + SpritesUtil::typeName(*this) + "]";
    if (entryName.empty()) {
        throw std::runtime_error("jsonName is not overrided in " + described + "!");
    }
    const auto& layout = BaseDialogEx::jsonLibrary();
    const auto entry = layout.find(entryName);
    if (entry == layout.end() || !entry->is_object()) {
        throw std::runtime_error("structure is undefined for " + entryName + " in " + described +
                                 "!");
    }
    const auto frames = entry->find("childs");
    // An entry without frames is allowed: the button keeps its initial box and label and gets the
    // plain face.
    if (frames == entry->end() || !frames->is_array() || frames->empty()) return;
    if (!frames->front().is_array()) return;
    // Only the first frame is read. If it holds several pictures or texts, the last of each kind
    // wins.
    for (const auto& record : frames->front()) {
        if (record.is_object()) buildJsonChild(record);
    }
}

void BaseDialogButtonEx::buildJsonChild(const nlohmann::json& record) {
    const std::string kind = text(record, "class");
    const std::string childName = text(record, "name");
    if (kind == BaseDialogEx::CLASS_CONTAINER && childName.starts_with("img_")) {
        // The part from the first double underscore on only tells instances apart: "img_Plate__2"
        // asks for "img_Plate". Without one, find gives npos and substr keeps the whole name.
        upStateTexture =
            BaseDialogEx::getTextuteDeligate(childName.substr(0, childName.find("__")));
        // The box is taken even when the texture was not found, so the plain face appears at the
        // size and place the layout gives.
        imageWidth = number(record, "w", 100);
        imageHeight = number(record, "h", 100);
        imageX = number(record, "x", 0);
        imageY = number(record, "y", 0);
    } else if (kind == BaseDialogEx::CLASS_TEXT) {
        labelString = text(record, "text");
    }
}

void BaseDialogButtonEx::setEnabled(bool on) {
    SpriteEx::setEnabled(on);
    // The state may be set before afterCreate has made the button; then only the base class takes
    // it.
    if (!button) return;
    button->setTouchable(on);
    button->setAlpha(on ? 1 : FADED_ALPHA);
}

void BaseDialogButtonEx::onTriggered() {
    // The callback may close the dialog that holds this button: keep it alive to the end.
    const auto self = shared_from_this();
    // Listeners run first, then the overridable callback, and the screen-wide tap event goes out
    // last, after the button's own action is done.
    _triggered.emit();
    onClickedCallback();
    Touch tap;
    EVENTS::instance().dispatch(EVENTS::ev_TAP_SCREEN, tap);
}

}  // namespace trivok
