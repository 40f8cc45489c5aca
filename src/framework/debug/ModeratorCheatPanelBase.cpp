/*
 * Builds a small node tree on the native stage and drives it from three sources: log levels,
 * internet changes and touches. init() hooks the log, takes the display and calls build(), where
 * the square must come before the column because buildSquare() also creates the empty column that
 * buildColumn() fills. Log counts end in updateSquare(); touches end in fold() or in
 * onButtonTouch(), which finds its entry in _rows by label. Shield changes share one timer, so a
 * new request replaces the pending one. Callbacks are bound with shared_from_this(), so a
 * shared_ptr must own the panel.
 */
#include "framework/debug/ModeratorCheatPanelBase.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include "framework/core/SystemManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"

#include "framework/debug/DebugAlert.hpp"
#include "framework/debug/DebugDrawing.hpp"
#include "framework/debug/DialogEnterValue.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/utils/MobieUtils.hpp"
#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/display/Display.hpp"
#include "platform/input/DeviceScreen.hpp"
#include "platform/input/Touch.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
constexpr Color LABEL_GREY{0xCCCCCC};
constexpr Color ONLINE_GREEN{0x007F0E};
constexpr Color OFFLINE_RED{0xFF0000};
constexpr Color PRESSED_GREEN{0x00BB00};
constexpr Color SHIELD_BLUE{0x0000FF};
constexpr double SHIELD_ALPHA = 0.05;
// A gap entry moves the next button down by this share of a button's height.
constexpr double GAP_ROWS = 0.2;
constexpr double LABEL_LEFT = 2;
constexpr double COLUMN_SPACING = 2;
// The square's colour per state (index 0 unused).
constexpr std::array<Color, 4> SQUARE_COLORS = {BLACK, BLACK, Color(0xFF5959), Color(0xFF0000)};

// Looks at the event's first touch alone; an event without touches counts as not begun.
bool touchBegan(const TouchEvent& event) {
    const Touch* touch = event.first();
    return touch && touch->phase == TouchPhase::Began;
}
}  // namespace

// A delayed shield change may still be waiting. The loop is asked for first, because the panel can
// be destroyed when no main loop exists any more.
ModeratorCheatPanelBase::~ModeratorCheatPanelBase() {
    if (_shieldTimer.valid() && Loop::hasMain()) Loop::main().clearTimer(_shieldTimer);
}

// Building happens here and not in the constructor, because build() needs shared_from_this() and
// the subclass's buttonsConfig(), and neither works while the base is being constructed.
void ModeratorCheatPanelBase::init(const std::shared_ptr<ModeratorCheatPanelBase>& panel,
                                   const std::shared_ptr<SystemManager>& system) {
    const std::weak_ptr<ModeratorCheatPanelBase> weak = panel;
    // The log has one such callback, so the panel initialised last receives the counts. The weak
    // pointer keeps the log from holding the panel alive; once the panel is gone the callback does
    // nothing.
    Log::priorityCounterCallback = [weak](int level) {
        if (const auto counted = weak.lock()) counted->priorityCounterCallback(level);
    };
    panel->_system = system;
    panel->_display = system ? system->nativeStage() : nullptr;
    panel->build();
}

// Points are 1/72 inch, so 7 points at 160 dpi come to about 15.6 pixels.
double ModeratorCheatPanelBase::pixels(double points) const {
    return points * _dpi / POINTS_PER_INCH;
}

// Without a display nothing is built and the node members stay null, which is why the methods that
// can be called from outside test them first.
void ModeratorCheatPanelBase::build() {
    if (!_display) return;
    _dpi = device::screenDpi();
    // The factor turns centimetres into inches: 0.6 cm at 160 dpi is 160 * 0.6 * 0.3937, about
    // 37.8 pixels. The bar, the buttons and the column's position are all derived from this side.
    _side = _dpi * SIDE * CM_PER_INCH;
    _root = std::make_shared<Node>();
    _root->setName("ModeratorCheatPanel");
    const auto checker = NetworkCheckerService::getInstance();
    checker->events.listen(MobileEvents::INTERNET_AVAILABLE_CHANGED, shared_from_this(),
                           [](ModeratorCheatPanelBase& panel, std::string_view, bool& online) {
                               panel.onInternetChanged(online);
                           });
    buildSquare();
    _bar = std::make_shared<Quad>(_side, _side * BAR_SHARE, BLACK);
    _bar->setName("internet");
    _bar->setPosition(ALIGN_TO_RIGHT ? -_side : 0, _side);
    _root->addChild(_bar);
    // The listener reports changes, so the state at this moment has to be applied by hand; until
    // then the bar is black.
    onInternetChanged(checker->hasInternet());
    buildColumn();
    const auto& stage = _display->stage();
    // When aligned right, the root's origin is the stage's right edge and its children take
    // negative x positions, growing to the left.
    _root->setX(ALIGN_TO_RIGHT ? stage->stageWidth() : 0);
    // setVisible() may have been called before there was a root; the remembered choice is applied
    // here.
    _root->setVisible(_visible);
    stage->addChild(_root);
    SpritesUtil::initStageClick(*stage);
    updateSquare();
}

void ModeratorCheatPanelBase::buildSquare() {
    // fold() stores 1 for an open column and 0 for a folded one; with nothing stored the panel
    // starts folded.
    const bool open =
        SharedObjectModel::getInteger(SharedObjectModel::FILE_DEBUG, OPENED_KEY, 0) == 1;
    _square = std::make_shared<Node>();
    _square->setName("square");
    _square->setX(ALIGN_TO_RIGHT ? -_side : 0);
    _squareBack = std::make_shared<Quad>(_side, _side, BLACK);
    _squareText.assign(open ? OPEN_TEXT : FOLDED_TEXT);
    _squareLabel = std::make_shared<TextField>(_side, _side, _squareText, "", pixels(FONTSIZE_MAIN),
                                               LABEL_GREY, true);
    _squareLabel->setTouchable(false);
    _square->addChild(_squareBack);
    _square->addChild(_squareLabel);
    _square->touchListeners().add(
        Callback<TouchEvent&>(shared_from_this(), &ModeratorCheatPanelBase::onSquareTouch));
    _root->addChild(_square);
    _column = std::make_shared<Node>();
    _column->setName("column");
    _column->setVisible(open);
}

std::shared_ptr<Node> ModeratorCheatPanelBase::makeButton(const CheatButton& entry, double height) {
    // The field starts far wider than a label needs, so that textBounds() measures the text on one
    // line; it is then cut down to the measured width.
    auto label = std::make_shared<TextField>(1000, height - 2, entry.label, "",
                                             pixels(FONTSIZE_BUTTONS), LABEL_GREY, true);
    label->setAlign(HAlign::Left, VAlign::Center);
    label->setWordWrap(false);
    label->setTouchable(false);
    const Rect text = label->textBounds();
    const double labelWidth = std::ceil(text.width) + LABEL_LEFT;
    // Field and back end at the same x. A text 30.4 wide gives a labelWidth of 31 + 2 = 33; the
    // field runs from 2 - GUTTER to 35 and the back is 35 wide. The height less 2, with y at 1,
    // leaves two pixels between neighbouring buttons.
    label->setSize(labelWidth + TextField::GUTTER, height - 2);
    label->setX(LABEL_LEFT - TextField::GUTTER);
    label->setY(1);
    auto back = std::make_shared<Quad>(labelWidth + 2, height - 2, BLACK);
    back->setY(1);
    auto node = std::make_shared<Node>();
    node->setName(entry.label);
    node->addChild(back);
    node->addChild(label);
    _rows.push_back({node, back, entry});
    // The listener keeps the label and looks the row up on each touch, so it holds no pointer into
    // _rows, which moves its elements as it grows. Labels have to be distinct, since the lookup
    // stops at the first match.
    const std::string name = entry.label;
    node->touchListeners().add(Callback<TouchEvent&>(
        shared_from_this(), [name](ModeratorCheatPanelBase& panel, TouchEvent& event) {
            panel.onButtonTouch(name, event);
        }));
    return node;
}

// Places the buttons from top to bottom and opens another column beside the first when the stage's
// height is used up. Gap entries take space but get no node and no row.
void ModeratorCheatPanelBase::buildColumn() {
    const double height = _side * BUTTONS_SCALE;
    const double columnTop = _side * (1 + BAR_SHARE);
    const double screenHeight = _display->stage()->stageHeight();
    _column->setY(columnTop);
    double row = 0;
    double offset = 0;
    double widest = 0;
    for (const CheatButton& entry : buttonsConfig()) {
        if (entry.label == GAP) {
            row += GAP_ROWS;
            continue;
        }
        const auto button = makeButton(entry, height);
        const double width = button->width();
        const double top = row * height;
        // Right-aligned buttons share their right edge: with offset 0, a button 35 wide starts at
        // -35 and ends at 0.
        button->setPosition(ALIGN_TO_RIGHT ? -(offset + width) : offset, top);
        _column->addChild(button);
        widest = std::max(widest, width);
        row += 1;
        // Wraps when one more button would reach the bottom. With a height of 25 and 100 pixels of
        // room, the button at 50 gives 50 + 50 >= 100, so a column holds three. The next column is
        // moved by the widest button of this one.
        if (top + 2 * height >= screenHeight - columnTop) {
            row = 0;
            offset += widest + COLUMN_SPACING;
            widest = 0;
        }
    }
    _root->addChild(_column);
}

void ModeratorCheatPanelBase::onInternetChanged(bool online) {
    if (_bar) _bar->setColor(online ? ONLINE_GREEN : OFFLINE_RED);
}

// The level is used as an index, so values outside the array are dropped. Other levels are counted
// too, but the square shows errors and fatals.
void ModeratorCheatPanelBase::priorityCounterCallback(int level) {
    if (level < 0 || level >= int(_counters.size())) return;
    ++_counters[static_cast<std::size_t>(level)];
    updateSquare();
}

// Fatals win over errors in both colour and number: 12 errors and 1 fatal show "1". Counts above
// 99 show as "99". With neither, the text stays empty and the folding sign is left alone.
void ModeratorCheatPanelBase::updateSquare() {
    int wanted = PLAIN;
    std::string text;
    const int errors = _counters[static_cast<std::size_t>(Log::Level::Error)];
    const int fatals = _counters[static_cast<std::size_t>(Log::Level::Fatal)];
    if (errors > 0) wanted = ERRORS, text = std::to_string(std::min(errors, SHOWN_COUNT_LIMIT));
    if (fatals > 0) wanted = FATAL, text = std::to_string(std::min(fatals, SHOWN_COUNT_LIMIT));
    if (wanted != _squareState) {
        _squareState = wanted;
        if (_squareBack) _squareBack->setColor(SQUARE_COLORS[static_cast<std::size_t>(wanted)]);
    }
    if (!text.empty() && text != _squareText) {
        _squareText = text;
        if (_squareLabel) {
            _squareLabel->setText(text);
            _squareLabel->setColor(BLACK);
        }
    }
}

bool ModeratorCheatPanelBase::columnOpen() const {
    return _column && _column->visible();
}

void ModeratorCheatPanelBase::fold() {
    if (!_column) return;
    const bool open = !_column->visible();
    _column->setVisible(open);
    const std::string_view from = open ? FOLDED_TEXT : OPEN_TEXT;
    // The sign is swapped only while the square still shows it; once a count has replaced it,
    // folding leaves the count in place.
    if (_squareText == from) {
        _squareText.assign(open ? OPEN_TEXT : FOLDED_TEXT);
        _squareLabel->setText(_squareText);
    }
    SharedObjectModel::setSetting(SharedObjectModel::FILE_DEBUG, OPENED_KEY, open ? 1 : 0);
    // Written out at once, so the choice survives a run that ends abruptly.
    SharedObjectModel::flushData(SharedObjectModel::FILE_DEBUG);
}

void ModeratorCheatPanelBase::setVisible(bool visible) {
    _visible = visible;
    if (_root) _root->setVisible(visible);
}

std::shared_ptr<Node> ModeratorCheatPanelBase::button(const std::string& label) const {
    for (const Row& row : _rows) {
        if (row.entry.label == label) return row.node;
    }
    return nullptr;
}

void ModeratorCheatPanelBase::onSquareTouch(TouchEvent& event) {
    if (debugdraw::tapEnded(event, *_square)) fold();
    event.stopPropagation();
}

void ModeratorCheatPanelBase::onButtonTouch(const std::string& label, TouchEvent& event) {
    event.stopPropagation();
    const auto row = std::find_if(_rows.begin(), _rows.end(),
                                  [&label](const Row& r) { return r.entry.label == label; });
    if (row == _rows.end()) return;
    if (touchBegan(event)) {
        // The order matters: each call cancels the pending timer, so raising the shield second
        // would cancel its own removal and leave it up. The delayed removal covers a press that
        // never ends as a tap, such as a finger sliding off.
        toggleDisplayOverlay(true);
        toggleDisplayOverlay(false, PRESS_SHIELD_MS);
        return;
    }
    if (!debugdraw::tapEnded(event, *row->node)) return;
    // Replaces the removal set at the press, so the shield goes half a second after the tap.
    toggleDisplayOverlay(false, TAP_SHIELD_MS);
    const auto back = row->back;
    back->setColor(PRESSED_GREEN);
    Loop::main().setTimeout(TAP_FLASH_MS,
                            Callback<>(back, [](Quad& quad) { quad.setColor(BLACK); }));
    // The entry is copied so the delayed call does not depend on _rows. An entry without an action
    // is allowed; calling an empty std::function would throw.
    const CheatButton entry = row->entry;
    Loop::main().setTimeout(0, Callback<>(shared_from_this(), [entry](ModeratorCheatPanelBase& p) {
                                if (entry.action) entry.action(p, entry.parameter);
                            }));
}

void ModeratorCheatPanelBase::airAlert(const std::string& message, const std::string& title) {
    try {
        if (MobieUtils::showDialogYesNow(title, message, std::string(DebugAlert::OK_LABEL), "", {},
                                         {})) {
            return;
        }
        if (!_display) return;
        const auto& stage = _display->stage();
        // Added to the stage and not to the panel's root, so hiding the panel does not hide the
        // alert.
        stage->addChild(
            DebugAlert::create(title, message, stage->stageWidth(), stage->stageHeight()));
    } catch (...) {
        // An alert for the developer must never cost the run.
    }
}

std::shared_ptr<DialogEnterValue> ModeratorCheatPanelBase::getDialogEnterValue(
    const std::string& caption, const std::string& key, Callback<> onOk, Callback<> onCancel,
    double width, double height) const {
    return DialogEnterValue::create(caption, key, std::move(onOk), std::move(onCancel), width,
                                    height);
}

// The latest call wins: a pending change is dropped before the new one is made or scheduled. A
// delay of zero or less acts at once.
void ModeratorCheatPanelBase::toggleDisplayOverlay(bool on, Millis delay) {
    if (_shieldTimer.valid()) Loop::main().clearTimer(_shieldTimer);
    _shieldTimer = {};
    if (delay > 0) {
        _shieldTimer = Loop::main().setTimeout(
            delay, Callback<>(shared_from_this(),
                              [on](ModeratorCheatPanelBase& panel) { panel.shieldNow(on); }));
        return;
    }
    shieldNow(on);
}

void ModeratorCheatPanelBase::shieldNow(bool on) {
    // This may be running from the timer itself, so its id is forgotten before anything else can
    // try to clear it.
    _shieldTimer = {};
    if (!on) {
        if (_shield) _shield->removeFromParent();
        _shield.reset();
        return;
    }
    const auto root = DisplayRoot::instance();
    // A shield already up is kept, so repeated presses do not stack several.
    if (_shield || !root || !_display) return;
    const auto& stage = _display->stage();
    _shield = std::make_shared<Quad>(stage->stageWidth(), stage->stageHeight(), SHIELD_BLUE);
    _shield->setName("touchShield");
    _shield->setAlpha(SHIELD_ALPHA);
    // The shield sits in the root's units, so it covers the stage whatever the root's transform.
    const Point origin = root->globalToLocal({0, 0});
    const Point far = root->globalToLocal({stage->stageWidth(), stage->stageHeight()});
    _shield->setPosition(origin.x, origin.y);
    // With the root scaled by 2 at the stage's origin, an 800 by 600 stage gives a shield of 400
    // by 300 in root units.
    _shield->setSize(far.x - origin.x, far.y - origin.y);
    root->addChild(_shield);
}

}  // namespace trivok
