/*
 * Shows one message at a time on a plate that hangs on the display root. The static calls fetch
 * the single toast through instance(), which builds it on first use and again once the display
 * root has changed, then pass the text to show(). From there a tween drives setShowingProcess()
 * from 0 to 1, onRisen() starts the timer, and the timer calls hide(). A touch on the plate or
 * ev_HIDE_TOSTER leads to hide() as well. The tween and the timer are shared state, which
 * stopMotion() clears before a new rise and on hiding.
 */
#include "views/gui/Toster.hpp"

#include "framework/core/DisplayManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/AssetLib.hpp"
#include "platform/display/Display.hpp"
#include "platform/numbers/Numbers.hpp"
#include "views/gui/TextFieldEx.hpp"

namespace trivok {

namespace {
constexpr double MESSAGE_SIZE = 40;
constexpr double BEVEL_DY = 2;

std::shared_ptr<Toster>& slot() {
    static std::shared_ptr<Toster> toster;
    return toster;
}

Animator* animator() {
    Display* display = DisplayManager::instance()->mDisplay();
    return display ? display->animator().get() : nullptr;
}
}  // namespace

// The plate: a finger going down on it hides the toast at once.
class Toster::Plate : public SpriteEx {
  public:
    // Weak, since the toast owns the plate: a strong pointer back would keep both alive for good.
    std::weak_ptr<Toster> owner;

  protected:
    void onMouseDown(const Touch& touch) override {
        SpriteEx::onMouseDown(touch);
        if (const auto toster = owner.lock()) toster->hide();
    }
};

std::shared_ptr<Toster> Toster::instance() {
    const auto root = DisplayRoot::instance();
    if (!root) return nullptr;
    // One per display root: a new run gets a new toast.
    if (!slot() || slot()->spBody->parentNode() != root.get()) {
        if (slot()) EVENTS::instance().stopListenAll(slot().get());
        slot() = std::make_shared<Toster>();
        // Kept out of the constructor because build() calls weak_from_this() and
        // shared_from_this(), which work only once a shared_ptr owns the toast.
        slot()->build();
    }
    return slot();
}

std::shared_ptr<Node> Toster::current() {
    // Reads the slot directly, so asking never builds a toast.
    const auto& toster = slot();
    return toster && toster->spBody->visible() ? toster->spBody : nullptr;
}

void Toster::error(const std::string& text, Millis timeMs) {
    if (const auto toster = instance()) toster->show(text, timeMs);
}

void Toster::info(const std::string& text, Millis timeMs) {
    error(text, timeMs);
}

void Toster::hint(const std::string& text, Millis timeMs) {
    error(text, timeMs);
}

void Toster::build() {
    const MobileConfigVO& config = *GConfig::config;
    const double left = BOUNDS.x * config.stageWidth, top = BOUNDS.y * config.stageHeight;
    const double w = BOUNDS.width * config.stageWidth;

    auto plate = std::make_shared<Plate>();
    plate->owner = weak_from_this();
    spBody = plate;
    spBody->setName("toast");
    imgBackground = AssetLib::getImage(PLATE);
    // The height follows the picture's proportions and is worked out before the resize: a 400 by
    // 100 picture at w = 600 gives h = 150.
    const double h = imgBackground->height() * w / imgBackground->width();
    imgBackground->setWidth(w);
    imgBackground->setHeight(h);
    spBody->addChild(imgBackground);

    const auto field = [&](Color color, double dy) {
        auto text = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD,
                                                  roundHalfUp(0.85 * w), roundHalfUp(0.8 * h), "",
                                                  std::nullopt, MESSAGE_SIZE, color);
        text->setAutoScale(true);
        text->setPosition(roundHalfUp(0.075 * w), roundHalfUp(0.05 * h) + dy);
        text->setTouchable(false);
        spBody->addChild(text);
        return text;
    };
    // Added first so that it lies under the front text, 2 units lower.
    txtMessageBevel = field(GamePallete::BROWN_BEVEL_LIGHT, BEVEL_DY);
    txtMessageBevel->setName("txtMessage_bevel");
    txtMessage = field(GamePallete::BROWN_DARK, 0);
    txtMessage->setName("txtMessage");

    // With the pivot at the middle of the bottom edge, the plate grows upwards from there. With
    // top = 300 and h = 150 the pivot travels from y = 600 to y = 450, which puts the full-size
    // plate's top at 300.
    spBody->setPivot(w / 2, h);
    _finalPoint = {left + w / 2, top + h};
    _bottomPoint = {left + w / 2, top + 2 * h};
    spBody->setPosition(_finalPoint.x, _finalPoint.y);
    spBody->setVisible(false);
    DisplayRoot::instance()->addChild(spBody);
    spBody->setClickable(true);
    EVENTS::instance().listen(EVENTS::ev_HIDE_TOSTER, shared_from_this(), &Toster::hide);
}

void Toster::setShowingProcess(double p) {
    _showingProcess = p;
    spBody->setY(_finalPoint.y * p + _bottomPoint.y * (1 - p));
    spBody->setScale(0.6 + 0.4 * p);
    spBody->setAlpha(0.6 + 0.4 * p);
}

void Toster::show(const std::string& text, Millis timeMs) {
    _timeOutMs = timeMs;
    spBody->setVisible(true);
    txtMessage->setText(text);
    // The copy takes the size the front text fits at, so both draw alike.
    txtMessageBevel->setText(text);
    txtMessageBevel->setAutoScale(false);
    txtMessageBevel->setFontSize(txtMessage->realFontSize());
    // Clears the previous message's timer, which would otherwise hide this one early.
    stopMotion();
    setShowingProcess(0);
    Animator* clock = animator();
    // With no animator to run a rise, the toast goes straight to its place and its timer still
    // starts.
    if (!clock) {
        setShowingProcess(1);
        onRisen();
        return;
    }
    _showingTween = std::make_shared<Tween>(nullptr, RISE_MS, Ease::Out);
    const auto self = shared_from_this();
    _showingTween->onUpdate(Callback<>(self, [](Toster& toster) {
        if (toster._showingTween) toster.setShowingProcess(toster._showingTween->progress());
    }));
    _showingTween->onComplete(Callback<>(self, &Toster::onRisen));
    clock->add(_showingTween);
}

void Toster::onRisen() {
    if (_showingTween) {
        if (Animator* clock = animator()) clock->remove(_showingTween);
        _showingTween.reset();
    }
    setShowingProcess(1);
    // The stay counts from the end of the rise: with the defaults a toast vanishes about 350 +
    // 3000 = 3350 ms after show().
    _hidingDelay =
        Loop::main().setTimeout(_timeOutMs, Callback<>(shared_from_this(), &Toster::hide));
}

void Toster::hide() {
    if (!spBody->visible()) return;
    stopMotion();
    spBody->setVisible(false);
}

void Toster::stopMotion() {
    if (_showingTween) {
        if (Animator* clock = animator()) clock->remove(_showingTween);
        _showingTween.reset();
    }
    if (_hidingDelay.valid()) Loop::main().clearTimer(_hidingDelay);
    _hidingDelay = {};
}

}  // namespace trivok
