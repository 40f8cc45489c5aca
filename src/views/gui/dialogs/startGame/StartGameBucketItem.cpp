/*
 * Builds a selectable tile from its layout and keeps its look in step with its radio button.
 * Creation looks up the layout's parts and hooks the button's change callback; init comes after
 * that, since it fills the fields found there and adds the icon. The callback repaints texts and
 * icon from the button's state, so that state is the one record of whether the tile is chosen. A
 * part the layout lacks is skipped, hence the null tests before each use.
 */
#include "views/gui/dialogs/startGame/StartGameBucketItem.hpp"

#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "platform/display/ColorMatrix.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"

namespace trivok {

namespace {
constexpr double DIM_ICON_ALPHA = 0.4;
}

StartGameBucketItem::StartGameBucketItem(ViewParams params) : BaseChessDialog(std::move(params)) {
    noBody = true;
    noOverlay = true;
}

void StartGameBucketItem::afterCreate() {
    initGraphics();
}

void StartGameBucketItem::initGraphics() {
    BaseChessDialog::initGraphics();
    radioButton = std::dynamic_pointer_cast<GreenRadioButton>(getUIItem("radioButton"));
    txtTextLine1 = getUIText("txtTextLine1");
    txtTextLine2 = getUIText("txtTextLine2");
    _tag = getUIImage("img_Tag_New");
    if (_tag) {
        // The tag's word differs in length by language: keep its proportions, right-aligned.
        if (const auto& picture = _tag->texture(); picture && picture->height() > 0) {
            const double right = _tag->x() + _tag->width();
            // The right edge is taken before the width changes, so the tag grows or shrinks to the
            // left. A 200 by 80 picture in a tag 40 high becomes 40 * 200 / 80 = 100 wide, and
            // with its right edge at 300 it moves to x 200.
            _tag->setWidth(_tag->height() * picture->width() / picture->height());
            _tag->setX(right - _tag->width());
        }
        _tag->setVisible(false);
    }
    for (const auto& line : {txtTextLine1, txtTextLine2}) {
        if (!line) continue;
        line->setWordWrap(false);
        line->setAlign(line->hAlign(), VAlign::Center);
    }
    if (radioButton) {
        // Reset before the callback is attached, so this first change cannot reach
        // updateStateByRadioSelected while the tile is still being built; init does the first
        // painting.
        radioButton->setSelected(false);
        radioButton->onChangedCallback =
            Callback<>(std::static_pointer_cast<StartGameBucketItem>(shared_from_this()),
                       &StartGameBucketItem::updateStateByRadioSelected);
    }
    setClickableWholeGroup(true);
}

void StartGameBucketItem::init(const std::string& line1, const std::string& line2,
                               const std::string& icon) {
    if (txtTextLine1) textFieldSizeExpandBounds(*txtTextLine1, 0, 0, 0, 0.2);
    const std::pair<std::shared_ptr<TextField>, std::string> lines[] = {{txtTextLine1, line1},
                                                                        {txtTextLine2, line2}};
    for (const auto& [field, value] : lines) {
        if (!field) continue;
        field->setText(value);
        textFieldSizeIncrease(*field, 2);
        textFieldFixSize(*field);
        textFieldCreateBevel(*field, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    if (const auto place = getUIImage("img_BucketEmpty")) {
        imgIcon = AssetLib::getImageLocale(icon);
        imgIcon->setName("imgIcon");
        imgIcon->setTouchable(false);
        // One place above the empty pit, so the icon covers it; the pit stays as the frame the
        // icon is fitted into.
        addChildAt(imgIcon, childIndex(*place) + 1);
        fitItemIntoBounds(place->bounds(this), *imgIcon);
    }
    if (_tag) addChild(_tag);  // above the icon
    updateStateByRadioSelected();
}

void StartGameBucketItem::updateStateByRadioSelected() {
    const bool on = radioButton && radioButton->selected();
    const Color color = on ? GamePallete::FONT_YELLOW : GamePallete::FONT_WHITE_DISABLED;
    if (txtTextLine1) txtTextLine1->setColor(color);
    if (txtTextLine2) txtTextLine2->setColor(color);
    if (imgIcon) {
        // No filter gives the icon its own colours back; saturation -1 turns it grey, and the
        // lower alpha dims it further.
        imgIcon->setFilter(on ? std::nullopt
                              : std::optional<ColorMatrix>(ColorMatrix::saturation(-1)));
        imgIcon->setAlpha(on ? 1 : DIM_ICON_ALPHA);
    }
    flatten();
}

bool StartGameBucketItem::isNew() const {
    return _tag && _tag->visible();
}

void StartGameBucketItem::setIsNew(bool on) {
    if (_tag) _tag->setVisible(on);
}

void StartGameBucketItem::onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) {
    BaseChessDialog::onMouseUp(touch, ctrlKey, touchCount);
    if (!isClickedInBounds(touch)) return;
    // The click callback may drop the last outside reference to this tile; this one keeps it alive
    // until the method returns.
    const auto keep = shared_from_this();
    // Selected before the callback runs, so a listener that reads the radio button already finds
    // this tile chosen.
    if (radioButton) radioButton->setSelected(true);
    onClickedCallback();
}

}  // namespace trivok
