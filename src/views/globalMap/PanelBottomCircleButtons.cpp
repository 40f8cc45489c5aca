/*
 * Builds the round buttons into slots, places the visible ones from both edges inwards, and passes
 * their clicks to MainScreenActions or GameLanguage. init() must follow create(), because the
 * click callbacks need the shared pointer that owns the row. The slots drive both the layout and
 * the appearance animation, so a button without a slot would get neither. Code that changes a
 * button's visibility calls layout() afterwards to close or open the gap. A sign-in started from
 * the leaderboard button leaves a wish behind, which a successful onSignInDone() fulfils.
 */
#include "views/globalMap/PanelBottomCircleButtons.hpp"

#include <algorithm>
#include <numbers>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "platform/loop/Loop.hpp"
#include "views/globalMap/MainScreenActions.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/Toster.hpp"

namespace trivok {

std::shared_ptr<PanelBottomCircleButtons> PanelBottomCircleButtons::create() {
    auto row = std::make_shared<PanelBottomCircleButtons>();
    row->setName("PanelBottomCircleButtons");
    return row;
}

// Scales the button so that WIDTH_IN_BUTTONS of them would fill the row: with 1400 available and a
// natural width of 100, the scale is 1400 / 7 / 100 = 2. A natural width of 0 gives scale 1
// instead of a division by zero. The width is read before scaling for this ratio and again
// afterwards for the common step that layout() uses.
template <class T>
void PanelBottomCircleButtons::addButton(std::shared_ptr<ButtonCircle>& field, const char* name,
                                         bool left, int angleSlot,
                                         void (PanelBottomCircleButtons::*action)()) {
    field = SpriteEx::create<T>();
    field->setName(name);
    const double natural = field->width();
    const double scale = natural > 0 ? _availableWidth / WIDTH_IN_BUTTONS / natural : 1;
    field->setScale(scale);
    field->setY(-RAISE * field->height());
    field->onClickedCallback =
        Callback<>(std::static_pointer_cast<PanelBottomCircleButtons>(shared_from_this()), action);
    addChild(field);
    _buttonWidth = std::max(_buttonWidth, field->width());
    _buttonHeight = std::max(_buttonHeight, field->height());
    // The slot keeps the fitted scale because the appearance animation multiplies it and would
    // otherwise lose it.
    _posConfig.push_back({field, left, angleSlot, scale});
}

// The order of the addButton calls is the order of placing: the first on each side sits outermost,
// so the settings button is at the right edge and the language button inside it.
void PanelBottomCircleButtons::init(double availableWidth, double bottomY) {
    _availableWidth = availableWidth;
    using P = PanelBottomCircleButtons;
    addButton<ButtonCircleGooglePlus>(cmdCircleGooglePlus, "cmdCircleGooglePlus", true, 0,
                                      &P::onSignIn);
    addButton<ButtonCircleLeaderBoard>(cmdCircleLeaderBoard, "cmdCircleLeaderBoard", true, 1,
                                       &P::onLeaderBoards);
    addButton<ButtonCircleRate>(cmdCircleRate, "cmdCircleRate", true, 2, &P::onRate);
    addButton<ButtonCircleSettings>(cmdCircleSettings, "cmdCircleSettings", false, 3,
                                    &P::onSettings);
    addButton<ButtonCircleEN>(cmdCircleEN, "cmdCircleEN", false, 4, &P::onLanguage);
    addButton<ButtonCircleRU>(cmdCircleRU, "cmdCircleRU", false, 4, &P::onLanguage);
    setY(bottomY);

    // Each angle slot gets a random direction and a size of at least 0.3 pi, so that no button
    // starts almost upright; a second draw of 0.2 gives 0.5 pi.
    Random& random = Loop::main().random();
    for (double& angle : _angles) {
        const double sign = random.next() < 0.5 ? -1 : 1;
        angle = sign * (0.3 + random.next()) * std::numbers::pi;
    }
    showLanguageButton();
    layout();

    // A sign-in already under way gets this row's handler, so the button can hide when it ends.
    // One already finished hides the button at once.
    if (MainScreenActions::isConnecting()) {
        MainScreenActions::login(
            Callback<bool>(std::static_pointer_cast<P>(shared_from_this()), &P::onSignInDone));
    } else if (MainScreenActions::authenticated()) {
        cmdCircleGooglePlus->setVisible(false);
        layout();
    }
}

// Example with 1400 available and buttons 200 wide: the left ones are centred at 200 * 0.6 = 120,
// then 220 + 200 * 0.55 = 330, then 540, and the right ones at 1280 and 1070. An edge still at its
// starting value marks the first visible button on that side, which takes EDGE_GAP; the next ones
// take NEIGHBOUR_GAP.
void PanelBottomCircleButtons::layout() {
    const double w = _buttonWidth;
    double left = 0, right = _availableWidth;
    for (const Slot& slot : _posConfig) {
        if (!slot.button->visible()) continue;
        if (slot.left) {
            const double x = left + w * (0.5 + (left == 0 ? EDGE_GAP : NEIGHBOUR_GAP));
            slot.button->setX(x);
            left = x + w / 2;
        } else {
            const double x =
                right - w * (0.5 + (right == _availableWidth ? EDGE_GAP : NEIGHBOUR_GAP));
            slot.button->setX(x);
            right = x - w / 2;
        }
    }
}

void PanelBottomCircleButtons::showLanguageButton() {
    const bool english = GameLanguage::instance()->getGameLanguage() == GameLanguage::EN;
    cmdCircleEN->setVisible(english);
    cmdCircleRU->setVisible(!english);
}

void PanelBottomCircleButtons::setAppearAnimation(double v) {
    _appear = v;
    for (const Slot& slot : _posConfig)
        slot.button->setScale(v * slot.scale);
}

// At 0.75 the remaining share is a half, so each button stands at half its angle; at 1 the
// rotation is 0.
void PanelBottomCircleButtons::setAppearAnimationRotate(double v) {
    _appearRotate = v;
    if (v < 0.5) return;
    const double e = (v - 0.5) / 0.5;
    for (const Slot& slot : _posConfig)
        slot.button->setRotation(_angles[std::size_t(slot.angleSlot)] * (1 - e));
}

void PanelBottomCircleButtons::onSignIn() {
    // A missing checker counts as no network.
    const auto checker = NetworkCheckerService::getInstance();
    // A game service kept on this computer signs in without a network.
    if (MainScreenActions::signInNeedsInternet() && (!checker || !checker->hasInternet())) {
        Toster::error(LanguageManager::get("no_network"), NO_NETWORK_TOAST_MS);
        return;
    }
    // The lock is taken before login(), so that a handler called from inside login() cannot unlock
    // first.
    LockScreen::lock();
    MainScreenActions::login(
        Callback<bool>(std::static_pointer_cast<PanelBottomCircleButtons>(shared_from_this()),
                       &PanelBottomCircleButtons::onSignInDone));
}

void PanelBottomCircleButtons::onSignInDone(bool ok) {
    if (isDestroyed()) return;
    LockScreen::unlock();
    cmdCircleGooglePlus->setVisible(!ok);
    layout();
    // The wish is cleared before opening, so one wish opens the leaderboards once.
    if (ok && _leaderboardWish) {
        _leaderboardWish = false;
        openLeaderBoards(true);
    }
}

void PanelBottomCircleButtons::onLeaderBoards() {
    openLeaderBoards(false);
}

// After a sign-in, a service that still reports the player as signed out ends the attempt here;
// without the flag this would start another sign-in, and could go on in a loop.
void PanelBottomCircleButtons::openLeaderBoards(bool afterSignIn) {
    if (MainScreenActions::authenticated()) {
        MainScreenActions::open(MainScreenActions::LEADERBOARDS);
    } else if (!afterSignIn) {
        _leaderboardWish = true;
        onSignIn();
    }
}

void PanelBottomCircleButtons::onRate() {
    MainScreenActions::open(MainScreenActions::RATE);
}

void PanelBottomCircleButtons::onSettings() {
    MainScreenActions::open(MainScreenActions::SETTINGS);
}

// Any language other than EN switches to EN. The row is updated before the event goes out, so
// listeners find the right button showing.
void PanelBottomCircleButtons::onLanguage() {
    const bool english = GameLanguage::instance()->getGameLanguage() == GameLanguage::EN;
    GameLanguage::instance()->setGameLanguage(english ? GameLanguage::RU : GameLanguage::EN);
    showLanguageButton();
    layout();
    EVENTS::instance().dispatch(EVENTS::ev_LANGUAGE_CHANGED);
}

void PanelBottomCircleButtons::destroy() {
    SpriteEx::destroy();
    EVENTS::instance().stopListenAll(this);
    // The appearance sequence may outlive the screen and go on calling the animation setters; with
    // no slots left they touch no button.
    _posConfig.clear();
}

}  // namespace trivok
