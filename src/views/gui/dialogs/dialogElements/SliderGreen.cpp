/*
 * Builds a draggable slider from three layout pictures and keeps handle, fill and `_value` in
 * step. Creation reads the layout first, makes the sprites from the stored textures and sizes, and
 * only then places the handle, since showValue needs the sprites. A drag stores its values
 * silently; the release goes through setValue, which runs the callback. The green variant adds a
 * shared tool tip on moves and ignores moves and releases while disabled.
 */
#include "views/gui/dialogs/dialogElements/SliderGreen.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/view/BaseDialogEx.hpp"
#include "framework/view/LayoutRecord.hpp"
#include "platform/display/ColorMatrix.hpp"
#include "platform/numbers/Numbers.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/dialogs/dialogElements/ToolTipWood.hpp"

namespace trivok {

namespace {
// The picture is sized inside a holder, so callers position the holder alone. The plain texture
// stands in for a missing one, because the pivot is worked out from the texture's size.
std::shared_ptr<SpriteEx> holding(const TexturePtr& texture, double w, double h, bool centred) {
    auto holder = std::make_shared<SpriteEx>();
    auto picture = std::make_shared<Image>(texture ? texture : plainControlTexture());
    picture->setWidth(w);
    picture->setHeight(h);
    if (centred) {
        // Pivot in the middle, top left corner on the holder's origin.
        picture->setPivot(picture->texture()->width() / 2, picture->texture()->height() / 2);
        picture->setPosition(w / 2, h / 2);
    }
    holder->addChild(picture);
    return holder;
}
}  // namespace

void BaseDialogSliderWithButtonEx::afterCreate() {
    _value = 0;
    buildJsonItems();
    spBack = holding(textureBack, imageWidth[0], imageHeight[0], false);
    spBack->setPosition(imageX[0], imageY[0]);
    spProgress = holding(textureProg, imageWidth[1], imageHeight[1], false);
    spProgress->setPosition(imageX[1], imageY[1]);
    spButton = holding(textureButton, imageWidth[2], imageHeight[2], true);
    spButton->setPosition(imageX[2], imageY[2]);
    spBack->setName("spBack");
    spProgress->setName("spProgress");
    spButton->setName("spButton");
    addChild(spBack);
    addChild(spProgress);
    addChild(spButton);
    // The fill agrees with the handle from the start.
    showValue(_value);
    setClickable(true);
}

void BaseDialogSliderWithButtonEx::buildJsonItems() {
    const auto& entry =
        BaseDialogEx::layoutEntry(jsonName(), "[" + SpritesUtil::typeName(*this) + "]");
    const nlohmann::json& records = BaseDialogEx::frameRecords(entry);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].is_object()) buildJsonChild(records[i], i);
    }
}

void BaseDialogSliderWithButtonEx::buildJsonChild(const nlohmann::json& record, std::size_t index) {
    const LayoutRecord layout(record);
    const std::string picture = layout.picture();
    if (picture.empty()) return;
    const TexturePtr texture = BaseDialogEx::getTextuteDeligate(picture);
    // Textures go by the count of pictures seen, geometry by the record's place in the list; the
    // two agree as long as the first three records are the pictures.
    switch (_pictures++) {
        case 0:
            textureBack = texture;
            break;
        case 1:
            textureProg = texture;
            break;
        case 2:
            textureButton = texture;
            break;
        default:
            return;
    }
    // The geometry is read at indexes 0 to 2: the three pictures come first.
    if (index >= imageWidth.size()) return;
    imageWidth[index] = layout.number("w", 100);
    imageHeight[index] = layout.number("h", 100);
    imageX[index] = layout.number("x", 0);
    imageY[index] = layout.number("y", 0);
}

void BaseDialogSliderWithButtonEx::showValue(double v) {
    // With the handle's layout x at 10, a fill 200 wide and a handle 20 wide, x runs from 10 to
    // 190; a value of 0.5 puts it at 100 and clips the fill to 100.
    spButton->setX((buttonX1() - buttonX0()) * v + buttonX0());
    spProgress->setClipRect(Rect{0, 0, imageWidth[1] * v, imageHeight[1]});
}

void BaseDialogSliderWithButtonEx::setValue(double v) {
    // Must come before the clamp, which would let NaN through because comparisons with it are
    // false.
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, 0.0, 1.0);
    const bool changed = v != _value;
    _value = v;
    showValue(v);
    // Runs last, so a listener that reads value() gets the new one.
    if (changed) onChangedCallback();
}

void BaseDialogSliderWithButtonEx::onChangingValue(const Touch& touch, bool final) {
    // Measured from the fill's left edge in its own units: on a fill 200 wide, 50 gives 0.25 and
    // 250 is held to 1.
    const double p = spProgress->globalToLocal(touch.global).x;
    const double v = std::min(std::max(p, 0.0), imageWidth[1]) / imageWidth[1];
    if (!final) {
        _value = v;
        showValue(v);
        return;
    }
    // Every release reports, moved or not.
    _value = -1;
    // The -1 lies outside 0..1, so setValue is bound to see a change and report it.
    setValue(v);
}

void BaseDialogSliderWithButtonEx::onMouseDown(const Touch& touch) {
    onChangingValue(touch, false);
}

void BaseDialogSliderWithButtonEx::onMouseMoved(const Touch& touch) {
    onChangingValue(touch, false);
}

void BaseDialogSliderWithButtonEx::onMouseUp(const Touch& touch, bool /*ctrlKey*/,
                                             int /*touchCount*/) {
    // The listener may drop the last outside reference to the slider; this one keeps it alive
    // until the method returns.
    const auto keep = shared_from_this();
    onChangingValue(touch, true);
}

std::string SliderGreen::percentText(double value) {
    // Spreads 0..1 over 1 to 100: 0 gives 1 %, 0.25 gives 24.75, rounded to 25, so 26 %, and 1
    // gives 100 %.
    return std::to_string(int(roundHalfUp(value * 99)) + 1) + " %";
}

void SliderGreen::setEnabled(bool on) {
    SpriteEx::setEnabled(on);
    if (!spButton) return;
    spButton->setFilter(
        on ? std::nullopt
           : std::optional<ColorMatrix>(ColorMatrix::saturation(FILTERED_SATURATION)));
}

void SliderGreen::onMouseMoved(const Touch& touch) {
    if (!enabled()) return;
    BaseDialogSliderWithButtonEx::onMouseMoved(touch);
    // Taken after the base call has moved the handle: the middle of its top edge, in stage units.
    const Point tip = localToGlobal({spButton->x() + spButton->width() / 2, spButton->y()});
    ToolTipWood::instance()->showAt(toolTipContainer.lock().get(), tip.x, tip.y,
                                    percentText(_value));
    _showsToolTip = true;
}

void SliderGreen::onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) {
    if (!enabled()) return;
    const auto keep = shared_from_this();
    BaseDialogSliderWithButtonEx::onMouseUp(touch, ctrlKey, touchCount);
    hideToolTip();
}

void SliderGreen::hideToolTip() {
    // Asking exists() first avoids making the tip only to hide it.
    if (ToolTipWood::exists()) ToolTipWood::instance()->hide();
    _showsToolTip = false;
}

void SliderGreen::destroy() {
    // The tip is shared, so one this slider did not show is left alone.
    if (_showsToolTip) hideToolTip();
    onChangedCallback = {};
    BaseDialogSliderWithButtonEx::destroy();
}

}  // namespace trivok
