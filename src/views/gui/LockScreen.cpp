/*
 * Builds a hidden dark layer with a centred plate and shows or hides it on two bus events. The
 * static lock() and unlock() only dispatch those events, so callers need no pointer to the screen,
 * and nothing happens if no screen listens. build() fits the text on a sample and stores that
 * size, from which updateGUI() starts again at each language change; destroy() ends the
 * subscriptions.
 */
#include "views/gui/LockScreen.hpp"

#include <algorithm>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "platform/numbers/Numbers.hpp"
#include "views/gui/TextFieldEx.hpp"

namespace trivok {

namespace {
constexpr double TEXT_SIZE = 60;
constexpr double BEVEL_DY = 2;
}  // namespace

void LockScreen::lock() {
    EVENTS::instance().dispatch(EVENTS::ev_SCREEN_LOCK);
}

void LockScreen::unlock() {
    EVENTS::instance().dispatch(EVENTS::ev_SCREEN_UNLOCK);
}

// Two steps, because build() calls shared_from_this(), which works only once a shared_ptr owns the
// object.
std::shared_ptr<LockScreen> LockScreen::create(double fullWidth, double fullHeight) {
    auto screen = std::make_shared<LockScreen>();
    screen->build(fullWidth, fullHeight);
    return screen;
}

void LockScreen::build(double fullWidth, double fullHeight) {
    setName("lockScreen");
    setVisible(false);
    bcg = createQuad(0, 0, fullWidth, fullHeight, 0x000000, ALPHA, "bcg");

    bublik = std::make_shared<Node>();
    bublik->setName("bublik");
    const auto plate = AssetLib::getImage(PLATE);
    // The plate keeps its proportions and takes at most 0.4 of the view's width. A 500 by 100
    // plate in a view 1000 wide becomes 400 by 80, its text box 320 by 64, placed at (-160,
    // -38.4). The height is worked out before setWidth, while the plate still reports its own
    // size.
    const double w = roundHalfUp(std::min(plate->width(), 0.4 * fullWidth));
    const double h = plate->height() * w / plate->width();
    plate->setWidth(w);
    plate->setHeight(h);
    plate->setPosition(-w / 2, -h / 2);

    const double tw = roundHalfUp(0.8 * w), th = roundHalfUp(0.8 * h);
    _textField = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_HUGE, tw, th, SAMPLE,
                                               std::nullopt, TEXT_SIZE, GamePallete::BROWN_DARK);
    _textField->setName("txtWait");
    _textField->setPosition(-tw / 2, -th / 2 - 0.1 * th);
    // Fit the sample on one line, take the size found as the field's own, then switch scaling off
    // so that it stays fixed.
    _textField->setWordWrap(false);
    _textField->setAutoScale(true);
    _textField->updateFontSizeFromRealSize();
    _textField->setAutoScale(false);
    _sampleSize = _textField->fontSize();
    _textFieldBevelEffect =
        std::make_shared<TextFieldEx>(TextFieldEx::STYLE_HUGE, tw, th, SAMPLE, std::nullopt,
                                      _textField->fontSize(), GamePallete::BROWN_BEVEL_LIGHT);
    _textFieldBevelEffect->setName("txtWait_bevel");
    _textFieldBevelEffect->setWordWrap(false);
    _textFieldBevelEffect->setPosition(_textField->x(), _textField->y() + BEVEL_DY);

    bublik->setPosition(fullWidth / 2, fullHeight / 2);
    // Needs both fields and _sampleSize, so it cannot move further up.
    updateGUI();
    // Later children are drawn over earlier ones: plate, raised copy, text.
    bublik->addChild(plate);
    bublik->addChild(_textFieldBevelEffect);
    bublik->addChild(_textField);
    addChild(bublik);

    // Only the dark layer takes touches, and this screen stops them all.
    setClickable(true, {bcg});

    const auto self = std::static_pointer_cast<LockScreen>(shared_from_this());
    EVENTS& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_SCREEN_LOCK, self, [](LockScreen& screen) { screen.setVisible(true); });
    bus.listen(EVENTS::ev_SCREEN_UNLOCK, self,
               [](LockScreen& screen) { screen.setVisible(false); });
    bus.listen(EVENTS::ev_LANGUAGE_CHANGED, self, &LockScreen::updateGUI);
}

void LockScreen::updateGUI() {
    const std::string wait = LanguageManager::get("wait");
    // The size fixed on the sample is the most a text gets; one wider than the sample (Russian's
    // is) shrinks to the plate on one line instead of spilling over its edge.
    _textField->setText(wait);
    // Back to the sample's size first; otherwise a text that had to shrink would leave its smaller
    // size to the next language.
    _textField->setFontSize(_sampleSize);
    _textField->setAutoScale(true);
    _textField->updateFontSizeFromRealSize();
    _textField->setAutoScale(false);
    _textFieldBevelEffect->setText(wait);
    // The copy takes the size just fitted, or the two texts would not line up.
    _textFieldBevelEffect->setFontSize(_textField->fontSize());
    SpriteEx::updateGUI();
}

void LockScreen::destroy() {
    // Unsubscribed first, so no event reaches a screen that is being taken down.
    EVENTS::instance().stopListenAll(this);
    SpriteEx::destroy();
}

}  // namespace trivok
