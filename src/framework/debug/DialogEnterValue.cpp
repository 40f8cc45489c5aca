/*
 * Lets a developer edit one stored text. create makes the box, centres it and has build add the
 * caption, the input filled from storage, and the two buttons. A tap on the green button and Enter
 * in the field both end in ok, which writes the text under _key and then calls back; the red
 * button ends in cancel, which leaves storage untouched. Neither removes the box, so that is up to
 * the callbacks.
 */
#include "framework/debug/DialogEnterValue.hpp"

#include <nlohmann/json.hpp>

#include "framework/debug/DebugDrawing.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "platform/display/Image.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextInput.hpp"

namespace trivok {

namespace {
constexpr double CAPTION_HEIGHT = 28;
constexpr double CAPTION_SIZE = 12;
constexpr Rect FIELD{10, 30, 280, 40};
constexpr double FIELD_SIZE = 14;
constexpr double BUTTON_Y = 90;
constexpr double BUTTON_WIDTH = 120;
constexpr double BUTTON_HEIGHT = 50;
// The buttons span 15 to 135 and 165 to 285, which leaves 15 at both sides of the box and 30
// between them.
constexpr double OK_X = 15;
constexpr double CANCEL_X = 165;
constexpr Color OK_GREEN{0x00B712};
constexpr Color TICK_GREEN{0x00FF00};
constexpr Color CANCEL_RED{0xDB0000};
constexpr Color CROSS_RED{0xFF7777};
constexpr double MARK_WIDTH = 2;

// The stored text under `key`; a number stored by hand shows as its digits.
std::string storedText(const std::string& key) {
    // The null default makes a missing key fall through both type checks to EMPTY_VALUE, as a
    // stored true or an object does.
    const nlohmann::json value =
        SharedObjectModel::getSetting(SharedObjectModel::FILE_DEBUG, key, nullptr);
    // Strings are taken with get, since dump would put quotes around them; for a number such as 42
    // dump gives plain "42".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return DialogEnterValue::EMPTY_VALUE;
}
}  // namespace

std::shared_ptr<DialogEnterValue> DialogEnterValue::create(const std::string& caption,
                                                           const std::string& key, Callback<> onOk,
                                                           Callback<> onCancel, double width,
                                                           double height) {
    auto dialog = std::make_shared<DialogEnterValue>(key, std::move(onOk), std::move(onCancel));
    dialog->setName("DialogEnterValue");
    // In an area of 1000 by 700 the box lands at 350, 275.
    dialog->setPosition((width - WIDTH) / 2, (height - HEIGHT) / 2);
    // Runs only once a shared_ptr owns the dialog, because build and makeButton call
    // shared_from_this.
    dialog->build(caption);
    return dialog;
}

DialogEnterValue::DialogEnterValue(std::string key, Callback<> onOk, Callback<> onCancel)
    : _key(std::move(key)), _onOk(std::move(onOk)), _onCancel(std::move(onCancel)) {}

void DialogEnterValue::build(const std::string& caption) {
    addChild(std::make_shared<Quad>(WIDTH, HEIGHT, BLACK));
    auto title =
        std::make_shared<TextField>(WIDTH, CAPTION_HEIGHT, caption, "", CAPTION_SIZE, WHITE);
    title->setAutoScale(true);
    title->setTouchable(false);
    addChild(title);
    // Storage is read once, here; a later change to the key does not reach the open field.
    _input = std::make_shared<TextInput>(FIELD.width, FIELD.height, FIELD_SIZE, storedText(_key));
    _input->setPosition(FIELD.x, FIELD.y);
    const auto self = std::static_pointer_cast<DialogEnterValue>(shared_from_this());
    _input->entered().add(Callback<>(self, &DialogEnterValue::ok));
    addChild(_input);
    _ok = makeButton(OK_X, OK_GREEN, true);
    _cancel = makeButton(CANCEL_X, CANCEL_RED, false);
}

// `tick` decides the name, the mark and the action together: true gives the OK button, false the
// cancel button.
std::shared_ptr<Node> DialogEnterValue::makeButton(double x, Color color, bool tick) {
    auto button = std::make_shared<Node>();
    button->setName(tick ? "ok" : "cancel");
    button->setPosition(x, BUTTON_Y);
    button->addChild(std::make_shared<Quad>(BUTTON_WIDTH, BUTTON_HEIGHT, color));
    // The marks are drawn around the button's centre at 60, 25: the tick runs from 48, 25 through
    // 57, 35 to 74, 14, and the cross spans 50, 15 to 70, 35.
    const double cx = BUTTON_WIDTH / 2, cy = BUTTON_HEIGHT / 2;
    if (tick) {
        button->addChild(
            debugdraw::stroke({cx - 12, cy}, {cx - 3, cy + 10}, MARK_WIDTH, TICK_GREEN));
        button->addChild(
            debugdraw::stroke({cx - 3, cy + 10}, {cx + 14, cy - 11}, MARK_WIDTH, TICK_GREEN));
    } else {
        button->addChild(
            debugdraw::stroke({cx - 10, cy - 10}, {cx + 10, cy + 10}, MARK_WIDTH, CROSS_RED));
        button->addChild(
            debugdraw::stroke({cx + 10, cy - 10}, {cx - 10, cy + 10}, MARK_WIDTH, CROSS_RED));
    }
    const auto self = std::static_pointer_cast<DialogEnterValue>(shared_from_this());
    button->touchListeners().add(
        Callback<TouchEvent&>(self, [tick](DialogEnterValue& dialog, TouchEvent& event) {
            // Stops every touch on the button, whether or not it completes a tap.
            event.stopPropagation();
            // The member is looked up at the time of the touch, because _ok and _cancel are
            // assigned only after makeButton has returned.
            const auto& pressed = tick ? dialog._ok : dialog._cancel;
            if (!pressed || !debugdraw::tapEnded(event, *pressed)) return;
            tick ? dialog.ok() : dialog.cancel();
        }));
    addChild(button);
    return button;
}

void DialogEnterValue::ok() {
    // Stored before the callback, so that _onOk can already read the new value. It is kept as a
    // string even when it is all digits.
    SharedObjectModel::setSetting(SharedObjectModel::FILE_DEBUG, _key, _input->text());
    _onOk();
}

void DialogEnterValue::cancel() {
    _onCancel();
}

}  // namespace trivok
